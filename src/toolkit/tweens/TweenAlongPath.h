#pragma once

#include "engine/scene/Component.h"

namespace Template::Tools {

/// Drives its object once around a closed loop of points at an even speed.
class TweenAlongPath : public Engine::Component {
public:
    static void Describe(Engine::Fields<TweenAlongPath>& fields);

    /// The points, then the first one again.
    std::vector<Engine::Ref<Engine::Transform>> Path() const;

    void MoveToStart();
    Engine::Routine Run();

protected:
    void OnStarted() override;

private:
    std::vector<Engine::Ref<Engine::Transform>> _points;
    float _fullTimeSec = 30.0f;  ///< s, for the lap
    bool _runOnEnable = false;
};

}  // namespace Template::Tools
