#include "driver/Hand.h"

#include "driver/Driver.h"
#include "engine/canvas/Visibility.h"
#include "engine/content/Types.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace Driver {
namespace {

using Kind = InputEvent::Kind;

/// A finger leaves no hover behind, as the mouse would in every picture.
constexpr int Finger = InputEvent::Mouse + 1;

Static<Vector2> fingerPosition;

void PostFinger(Kind kind, Vector2 point) {
    *fingerPosition = point;
    Input::Post({.kind = kind, .pointer = Finger, .position = point});
    RunFrames();
}

void AddObjectsWith(const TypeInfo& type, std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
        const Component& actual = *component;
        const TypeInfo* own = TypeInfo::Find(typeid(actual));
        if (own && own->DerivesFrom(type)) objects.push_back(component->GetObject());
    }
}

}  // namespace

std::vector<Ref<SceneObject>> FindOnScreen(const std::string& name) {
    std::vector<Ref<SceneObject>> objects = Scenes::FindObjects(name);
    if (const TypeInfo* type = TypeInfo::Find(name)) AddObjectsWith(*type, objects);
    std::erase_if(objects,
                  [](const auto& object) { return RectTransform::Of(object) && !Visibility::IsShown(object); });
    return objects;
}

void Press(Vector2 point) { PostFinger(Kind::PointerDown, point); }

void Move(Vector2 point) { PostFinger(Kind::PointerMove, point); }

void Release() { PostFinger(Kind::PointerUp, *fingerPosition); }

void Tap(Vector2 point) {
    Press(point);
    Release();
}

void Click(Vector2 point) {
    // A field that the last key closed lets go of the mouse a frame later.
    RunFrames();
    for (const Kind kind : {Kind::PointerMove, Kind::PointerDown, Kind::PointerUp}) {
        Input::Post({.kind = kind, .pointer = InputEvent::Mouse, .position = point});
        RunFrames();
    }
}

void HoldKey(Key key, double seconds) {
    Input::Post({.kind = Kind::KeyDown, .key = key});
    Run(std::max<double>(seconds, FrameSeconds));
    Input::Post({.kind = Kind::KeyUp, .key = key});
    RunFrames();
}

}  // namespace Driver
