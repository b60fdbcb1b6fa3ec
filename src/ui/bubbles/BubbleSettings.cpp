#include "ui/bubbles/BubbleSettings.h"

#include <stdexcept>

using namespace Engine;

namespace GameCore {

Vector2 RectTransformBubbleTarget::BubbleTargetPosition() const {
    const Rect area = _target->ScreenRect();
    const Vector2 center = area.Center();
    switch (side) {
        case RectSide::Left: return {area.x, center.y};
        case RectSide::Right: return {area.XMax(), center.y};
        case RectSide::Center: return center;
        case RectSide::Top: return {center.x, area.YMax()};
        case RectSide::Bottom: return {center.x, area.y};
    }
    throw std::logic_error("A rectangle has no such side");
}

}  // namespace GameCore
