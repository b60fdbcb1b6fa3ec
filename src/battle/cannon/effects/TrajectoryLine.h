/*
 * Declares a component that draws a path as two lines kept on the same points; SetPoints fills it,
 * and the queries then read the path back by index.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Line;
}

namespace GameCore {

/// The aiming arc: running arrows over a glow.
class TrajectoryLine : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrajectoryLine>& fields);

    void SetPoints(const std::vector<Engine::Vector3>& points);
    int PositionCount() const;
    Engine::Vector3 GetPosition(int index) const;

protected:
    void OnFrame() override;

private:
    Engine::Ref<Engine::Line> arrowedLine;
    Engine::Ref<Engine::Line> glowLine;
};

}  // namespace GameCore
