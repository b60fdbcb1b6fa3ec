#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace GameCore {

class CannonFire;
class StateSwitcher;

/// One rocket on the launcher's rack.
class NebelwerferAnimRocket : public Engine::Component {
public:
    static void Describe(Engine::Fields<NebelwerferAnimRocket>& fields);

    /// Plays the launch and takes the rocket off the rack.
    void Launch();
    /// Puts it back.
    void Reset();

private:
    Engine::Ref<Engine::SceneObject> rocket;
    Engine::Ref<Engine::ParticleSystem> vfx;
};

/// The launcher's rack: each shot takes the next rocket off, which comes back when that reload is over.
class NebelwerferShootAnim : public Engine::Component {
public:
    static void Describe(Engine::Fields<NebelwerferShootAnim>& fields);

    int LaunchedRocketIndex() const { return launchedRocketIndex; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnShot();
    Engine::Routine Reload();

    Engine::Ref<CannonFire> cannonFire;
    std::vector<Engine::Ref<NebelwerferAnimRocket>> rockets;
    int launchedRocketIndex = 0;
};

/// The launcher's sight: a row of dots that fill one by one while the gun reloads.
class UICannonAim_Nebelwerfer : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonAim_Nebelwerfer>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnShot();
    void SwitchAll(const std::string& state);
    Engine::Routine FillDots();

    std::string reloadDotState = "Reload";
    std::string defaultDotState = "Default";
    std::vector<Engine::Ref<StateSwitcher>> dots;
    Engine::Ref<CannonFire> cannonFire;
};

}  // namespace GameCore
