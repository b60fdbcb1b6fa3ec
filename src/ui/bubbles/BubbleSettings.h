#pragma once

#include <memory>

#include "engine/canvas/RectTransform.h"

namespace GameCore {

/// What a bubble points at.
class IBubbleTarget {
public:
    virtual ~IBubbleTarget() = default;

    /// In screen pixels.
    virtual Engine::Vector2 BubbleTargetPosition() const = 0;
    /// False once what it points at has been destroyed.
    virtual bool Exists() const { return true; }
};

class CoordinateBubbleTarget : public IBubbleTarget {
public:
    explicit CoordinateBubbleTarget(Engine::Vector2 position) : _position(position) {}

    Engine::Vector2 BubbleTargetPosition() const override { return _position; }

private:
    Engine::Vector2 _position;
};

/// The centre of a rectangle, or the middle of one of its edges.
class RectTransformBubbleTarget : public IBubbleTarget {
public:
    enum class RectSide { Left, Right, Center, Top, Bottom };

    /// `target` is an object on a canvas, or any of its components.
    explicit RectTransformBubbleTarget(const Engine::Ref<Engine::SceneMember>& target, RectSide side = RectSide::Center)
        : _target(Engine::RectTransform::Of(target)), side(side) {}

    Engine::Vector2 BubbleTargetPosition() const override;
    bool Exists() const override { return static_cast<bool>(_target); }

private:
    Engine::Ref<Engine::RectTransform> _target;
    RectSide side;
};

/// What a bubble says, and where. Lengths are canvas units.
struct BubbleSettings {
    explicit BubbleSettings(std::shared_ptr<const IBubbleTarget> target) : target(std::move(target)) {}
    explicit BubbleSettings(const RectTransformBubbleTarget& rectangle)
        : target(std::make_shared<RectTransformBubbleTarget>(rectangle)) {}
    explicit BubbleSettings(Engine::Vector2 screenPoint)
        : target(std::make_shared<CoordinateBubbleTarget>(screenPoint)) {}

    std::shared_ptr<const IBubbleTarget> target;
    Engine::Vector2 offset;
    std::string text;           ///< already translated
    Engine::Vector2 direction;  ///< The side of the target on which it lies; zero is above.
    float width = 0.0f;         ///< 0 fits the text
    float minHeight = 0.0f;     ///< 0 is the template's
    float elementSpacing = 20.0f;
    bool isClosable = true;  ///< by any tap
    Engine::Alignment textAlignment = Engine::Alignment::MiddleLeft;
    float timeOut = -1.0f;  ///< real seconds; never at 0 or less
    float targetWidth = 0.0f;
    bool canAlignByRightSideTarget = false;  ///< Lines its right edge up with that of a target `targetWidth` wide.
};

}  // namespace GameCore
