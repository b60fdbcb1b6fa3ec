#pragma once

#include <functional>
#include <string>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Static.h"
#include "engine/scene/Component.h"
#include "game/campaign/MissionKey.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class ActionTimer;
class StateSwitcher;

/// One of the map's arrows: to the neighbouring campaigns, or to the chosen mode's neighbouring missions.
class ArrowButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<ArrowButton>& fields);

    /// Switches the look to "Enabled" or "Disabled" with it.
    void Enable(bool value);
    void SetAction(std::function<void()> action);

private:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<StateSwitcher> stateSwitcher;
};

/// How the new-mode window tells the map that it was closed.
namespace UIMapMediator {
inline Engine::Static<Engine::Event<MissionMode>> UnlockedModeCloseClicked;
}

/// A gun with the time left of an offer.
class UICannonRepresentation : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonRepresentation>& fields);

    void Setup(Engine::Sprite cannonSprite, const std::string& cannonName, Engine::Ref<ActionTimer> timer);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTimerUpdate();
    void UpdatePlain();
    void UpdateAnimated();
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Engine::Image> cannonImage;
    Engine::Ref<Engine::Label> cannonNameText;
    Engine::Ref<Engine::Label> timeDescriptionText;
    Engine::Ref<Engine::Label> timerText;
    bool isAnimated = false;
    Engine::Vector3 _punchVector{0.2f, 0.2f, 0.0f};
    Engine::Ref<ActionTimer> _timer;
};

}  // namespace GameCore
