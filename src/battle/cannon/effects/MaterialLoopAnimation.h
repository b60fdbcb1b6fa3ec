#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace GameCore {

/// Loops the tiling, the texture offset and the colour of its object's renderer. Each moves if it has a duration.
class MaterialLoopAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<MaterialLoopAnimation>& fields);

    /// The loops go on for good, so starting them again changes nothing.
    void StartAnimation();

protected:
    void OnEnabled() override;

private:
    bool startOnEnabled = true;

    Engine::Vector2 endTiling;
    float tilingDuration = 0;  ///< s
    Engine::Ease tilingEase = Engine::Ease::Linear;
    Engine::LoopType tilingLoopType = Engine::LoopType::BackAndForth;

    Engine::Vector2 endOffset;
    float offsetDuration = 0;  ///< s
    Engine::Ease offsetEase = Engine::Ease::Linear;
    Engine::LoopType offsetLoopType = Engine::LoopType::BackAndForth;

    Engine::Color endColor;
    float colorDuration = 0;  ///< s
    Engine::Ease colorEase = Engine::Ease::Linear;
    Engine::LoopType colorLoopType = Engine::LoopType::BackAndForth;

    bool _isStarted = false;
};

}  // namespace GameCore
