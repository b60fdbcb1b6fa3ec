#pragma once

#include "engine/canvas/Canvas.h"

namespace Template::Tools {

/// Keeps the canvas of its object a fixed number of steps in front of another.
class CanvasRelativeSortingOrder : public Engine::Component {
public:
    static void Describe(Engine::Fields<CanvasRelativeSortingOrder>& fields);

    void UpdateSortingOrder();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::Canvas> _relativeTo;  ///< The nearest canvas above if none is given.
    int _relativeOrder = 1;
    bool _updateEachFrame = false;
    Engine::Ref<Engine::Canvas> _canvas;
};

/// Keeps a canvas that floats in the world shifted from its parent, level and away from the camera.
class TopDownWorldSpaceCanvas : public Engine::Component {
public:
    static void Describe(Engine::Fields<TopDownWorldSpaceCanvas>& fields);

private:
    void OnFrame() override;

    float _moveAwayFromCamera = 1.0f;  ///< m, for a camera that looks at the horizon
};

}  // namespace Template::Tools
