#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Turns the sky's clouds slowly, and puts them back when it goes.
class RotateSkybox : public Engine::Component {
public:
    static void Describe(Engine::Fields<RotateSkybox>& fields);

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    float _rotateDegPerSec = 0.5f;
    float _defaultRotation = 0;  ///< degrees, as the sky stood at the start
};

}  // namespace GameCore
