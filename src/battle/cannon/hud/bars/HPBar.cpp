/*
 * Takes bars from a shared pool and draws a value by scaling and shifting a fill sprite. CreateBar
 * loads the template and places a bar under its parent; from then on SetValue does the drawing.
 */
#include "battle/cannon/hud/bars/HPBar.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Static.h"
#include "engine/scene/SceneObject.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(HPBar, Component);

void HPBar::Describe(Fields<HPBar>& fields) {
    fields.Required("foreground", &HPBar::_foreground)
        .Add("width", &HPBar::_width)
        .Add("factor", &HPBar::_factor)
        .Add("value", &HPBar::_value);
}

Ref<HPBar> HPBar::GetTemplate(std::string_view name) { return Resources::Load<HPBar>(fmt::format("HPBars/{}", name)); }

Ref<HPBar> HPBar::CreateBar(const Ref<Transform>& parent) {
    const Ref<HPBar> template_ = GetTemplate("HPBar");
    if (!template_) return nullptr;
    const Ref<HPBar> bar = Pool().Get(template_, parent);
    // A bar from the pool may still hold the place it had under its former parent. Its value is
    // not set here, so that is left to the caller.
    bar->GetTransform()->SetLocalPosition({});
    bar->GetObject()->SetActive(true);
    return bar;
}

DunmarTools::ObjectPool<HPBar>& HPBar::Pool() {
    static Static<DunmarTools::ObjectPool<HPBar>> pool;
    return *pool;
}

void HPBar::SetValue(float value) {
    _value = value;
    // The value is kept even without a fill sprite.
    if (!_foreground) return;
    const float shown = std::clamp(value, 0.0f, 1.0f);
    const Vector3 scale = _foreground->LocalScale();
    _foreground->SetLocalScale({shown * _width * _factor, scale.y, scale.z});
    const Vector3 position = _foreground->LocalPosition();
    // The sprite scales about its centre, so it also shifts to hold its left end at -width / 2.
    // With a width of 2 and a value of 0.25 the centre goes to -1 + 0.25 = -0.75, and the fill
    // spans -1 to -0.5.
    _foreground->SetLocalPosition({-_width / 2 + shown * _width / 2, position.y, 0.0f});
}

}  // namespace GameCore
