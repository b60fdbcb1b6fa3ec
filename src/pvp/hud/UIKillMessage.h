#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

class DunmarTweener;
class IPvpMatchContext;
class PvpPlayer;

/// "You destroyed ..." for a while after each of the player's kills.
class UIKillMessage : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIKillMessage>& fields);

    /// Follows the match's kills while enabled; a later call follows another match.
    void Set(const Engine::Ref<IPvpMatchContext>& matchContext);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnPlayerKilled(const Engine::Ref<PvpPlayer>& victim, const DamagePtr& damage,
                        const Engine::Ref<PvpPlayer>& killer);
    Engine::Routine ShowMessage(std::string victimName);

    Engine::Ref<Engine::Label> _text;
    Engine::Ref<DunmarTweener> _showTween;
    float _showTimeSec = 2.5f;  ///< s
    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::RoutineHandle _showMessageCoroutine;
    bool _subscribed = false;
};

}  // namespace GameCore
