#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

class CannonRotation;
class DunmarTweener;

/// Four marks at the screen's edges that light up while the gun stands at a limit of its turn.
class UIRotationBorders : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIRotationBorders>& fields);

    void Initialize(const Engine::Ref<CannonRotation>& rotation);
    /// Each mark at once as its limit is now.
    void SetBorders();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void Animate(const Engine::Ref<DunmarTweener>& border, bool isLocked);

    Engine::Ref<DunmarTweener> topBorder;  ///< progress 1 is lit
    Engine::Ref<DunmarTweener> bottomBorder;
    Engine::Ref<DunmarTweener> leftBorder;
    Engine::Ref<DunmarTweener> rightBorder;
    Engine::Ref<CannonRotation> rotationBehaviour;
};

}  // namespace GameCore
