/*
 * Draws health as text, bar and colour, and keeps the gun's bar in step with its unit. UICannonHP
 * listens for damage only while it is enabled and passes current and maximum hit points to
 * UIHealthProgress, which does the drawing. Hits taken while it is disabled are not replayed, so
 * each new subscription is followed by a fresh reading.
 */
#include "battle/cannon/hud/UICannonHP.h"

#include <fmt/format.h>

#include "battle/units/PlayerUnit.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/ColorCollection.h"
#include "toolkit/configs/ConfigsProvider.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float NiceShare = 0.7f;
constexpr float MediumShare = 0.3f;

}  // namespace

REGISTER_TYPE(UIHealthProgress, Component);

void UIHealthProgress::Describe(Fields<UIHealthProgress>& fields) {
    fields.Add("progressText", &UIHealthProgress::progressText)
        .Add("progress", &UIHealthProgress::progress)
        .Add("fill", &UIHealthProgress::fill)
        .Add("icon", &UIHealthProgress::icon);
}

void UIHealthProgress::SetPogress(float current, float max) {
    if (progressText) progressText->SetText(fmt::format("{}/{}", Text::ToString(current), Text::ToString(max)));
    const float share = max == 0 ? 1.0f : current / max;
    if (progress) progress->SetValue(share);
    // The colours are needed for the fill image alone, so without one the config is not fetched.
    if (!fill) return;
    const PlayerHealthColorsPreset& colors = ConfigsProvider::GetConfig<ColorCollection>()->PlayerHealthColors();
    // The bounds are tested from the top down and belong to the better band: 240 of 300 is 0.8 and
    // nice, 120 is 0.4 and medium, 60 is 0.2 and critical.
    fill->SetColor(share >= NiceShare ? colors.nice : share >= MediumShare ? colors.medium : colors.critical);
}

void UIHealthProgress::SetIcon(const Sprite& sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->GetObject()->SetActive(static_cast<bool>(sprite));
}

REGISTER_TYPE(UICannonHP, Component);

void UICannonHP::Describe(Fields<UICannonHP>& fields) { fields.Add("healthProgress", &UICannonHP::healthProgress); }

void UICannonHP::Set(const Ref<PlayerUnit>& playerUnit) {
    // Done before the field changes, while the old unit is still known. It also keeps a repeated
    // call with the same unit from subscribing twice.
    Unsubscribe(_playerUnit, &PlayerUnit::DamagedEvent, this, &UICannonHP::OnDamaged);
    _playerUnit = playerUnit;
    // A disabled widget only remembers the unit; OnEnabled subscribes later. Subscribing here as
    // well would make each hit arrive twice.
    if (_playerUnit && IsActiveAndEnabled()) {
        _playerUnit->DamagedEvent.Subscribe(this, &UICannonHP::OnDamaged);
        Refresh();
    }
}

void UICannonHP::SetHPVisual(float current, float max) {
    if (healthProgress) healthProgress->SetPogress(current, max);
}

void UICannonHP::OnEnabled() {
    if (!_playerUnit) return;
    _playerUnit->DamagedEvent.Subscribe(this, &UICannonHP::OnDamaged);
    Refresh();
}

void UICannonHP::OnDisabled() { Unsubscribe(_playerUnit, &PlayerUnit::DamagedEvent, this, &UICannonHP::OnDamaged); }

// Needs a unit; both callers have tested for one.
void UICannonHP::Refresh() {
    SetHPVisual(static_cast<float>(_playerUnit->HP()), static_cast<float>(_playerUnit->MaxHP()));
}

void UICannonHP::OnDamaged(const Ref<PlayerUnit>& unit, const DamagePtr&) {
    SetHPVisual(static_cast<float>(unit->HP()), static_cast<float>(unit->MaxHP()));
}

}  // namespace GameCore
