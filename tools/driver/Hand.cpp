#include "driver/Hand.h"

#include <map>

#include "driver/Driver.h"
#include "driver/Sought.h"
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
    for (const Ref<Component>& component : Scenes::FindAll<Component>(Inactive::Include)) {
        const Component& actual = *component;
        const TypeInfo* own = TypeInfo::Find(typeid(actual));
        if (own && own->DerivesFrom(type)) objects.push_back(component->GetObject());
    }
}

/// The objects of a name, inactive ones too, as they were at a revision of the hierarchy.
struct Named {
    std::uint64_t revision = 0;
    std::vector<Ref<SceneObject>> objects;
};

/// Searched again only once the hierarchy has changed: commands that ask each frame would otherwise walk every scene.
Static<std::map<std::string, Named, std::less<>>> named;

}  // namespace

bool IsReached(const SceneObject& object, const SceneObject* root) {
    for (Ref<Transform> node = object.GetTransform(); node; node = node->Parent()) {
        const SceneObject* at = node->GetObject().Get();
        if (at == root) return true;
        if (!at->IsActiveSelf()) return false;
    }
    return root == nullptr;
}

std::vector<Ref<SceneObject>> FindOnScreen(const std::string& name) {
    return FindOnScreen(name, Visibility::Snapshot());
}

std::vector<Ref<SceneObject>> FindOnScreen(const std::string& name, const Visibility::Snapshot& screen) {
    Named& found = (*named)[name];
    if (const std::uint64_t revision = Scenes::Revision(); found.revision != revision) {
        found = {revision, Scenes::FindObjects(name, Inactive::Include)};
        if (const TypeInfo* type = TypeInfo::Find(name)) AddObjectsWith(*type, found.objects);
    }
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<SceneObject>& object : found.objects) {
        if (object && IsReached(*object) && (!RectTransform::Of(object) || screen.IsShown(object)))
            objects.push_back(object);
    }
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
