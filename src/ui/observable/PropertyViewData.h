#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/canvas/graphics/Sprite.h"

namespace Template::ObservableProperties {

/// The label, in place of the key.
struct NamePropertyViewData {
    std::string PropertyName;
};

/// The icon beside the label.
struct SpritePropertyViewData {
    Engine::Sprite Sprite;
};

/// A slider's range, in place of the property's own bounds.
struct MinMaxPropertyViewData {
    std::optional<float> MinValue;
    std::optional<float> MaxValue;
};

/// The header under which the property is listed.
struct GroupPropertyViewData {
    std::string GroupKey;
};

/// The step of a number field's increase and decrease buttons.
struct ChangeAmountViewData {
    float ChangeAmount = 0.0f;
};

namespace Views {

struct TooltipPropertyViewData {
    std::string Text;
};

}  // namespace Views

/// A hint for the view that edits a property. The property itself never reads it.
using IPropertyViewData = std::variant<NamePropertyViewData, SpritePropertyViewData, MinMaxPropertyViewData,
                                       GroupPropertyViewData, ChangeAmountViewData, Views::TooltipPropertyViewData>;

}  // namespace Template::ObservableProperties
