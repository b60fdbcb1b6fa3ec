#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace GameCore {

/// Keeps the hands of the rider on its object on the handlebars, and his eyes on a point.
class IKBikerControl : public Engine::Component {
public:
    static void Describe(Engine::Fields<IKBikerControl>& fields);

    bool ikActive = false;

protected:
    void OnStarted() override;

private:
    void SetGoals();

    Engine::Ref<Engine::Transform> lookTarget;
    Engine::Ref<Engine::Transform> leftHandTarget;
    Engine::Ref<Engine::Transform> rightHandTarget;
    Engine::Ref<Engine::Animator> animator;
};

/// Shows one of several variants, drawn at its creation.
class SwitchRandomSceneObject : public Engine::Component {
public:
    static void Describe(Engine::Fields<SwitchRandomSceneObject>& fields);

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _options;
};

}  // namespace GameCore
