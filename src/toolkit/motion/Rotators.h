#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Spins its object about one of its own axes.
class RotateObject : public Engine::Component {
public:
    static void Describe(Engine::Fields<RotateObject>& fields);

    Engine::Vector3 axis;
    float turnSpeed = 0.0f;  ///< degrees a scaled second

private:
    void OnFrame() override;
};

/// Gives its object random whole degrees about the chosen axes when it starts.
class RandomRotation : public Engine::Component {
public:
    static void Describe(Engine::Fields<RandomRotation>& fields);

protected:
    void OnStarted() override;

private:
    bool _randomizeX = true;
    bool _randomizeY = true;
    bool _randomizeZ = true;
};

/// Keeps its object's z axis on the main camera.
class LookAtCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<LookAtCamera>& fields);

private:
    void OnLateFrame() override;

    bool _invertDirection = false;  ///< faces away from it
    bool _rotateYOnly = false;      ///< stays upright, and always faces away
    Engine::Ref<Engine::Transform> _cameraTransform;
};

}  // namespace GameCore
