#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

class IPvpMatchContext;
class UIKillFeed;
class UIKillMessage;
class UIPvpScoreTable;
class UISwitchPositionButton;

/// The duel's part of the gun's battle screen: the clock, the scores, the kill feed and message, and the button that
/// moves the gun. templates/screens/battle/cannon-pvp.yaml.
class UICannon_Pvp : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannon_Pvp>& fields);

    /// Binds the screen to a match; a screen still bound to an earlier match lets go of it first.
    void Set(const Engine::Ref<IPvpMatchContext>& matchContext, std::function<void()> onAdminReduceTime);
    /// Lets go of the match, at its end, so that the next one can bind the screen.
    void Unbind();
    /// A tester's button: shortens the match.
    void OnAdminReduceTime();

    const Engine::Ref<UIPvpScoreTable>& ScoreTable() const { return _scoreTable; }

protected:
    void OnEnabled() override;

private:
    Engine::Routine UpdateTimer();

    Engine::Ref<UIPvpScoreTable> _scoreTable;
    Engine::Ref<Engine::Label> _timer;
    Engine::Ref<UIKillFeed> _killFeed;
    Engine::Ref<UISwitchPositionButton> _switchPositionButton;
    Engine::Ref<UIKillMessage> _killMessage;
    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::RoutineHandle _updateTimerRoutine;
    std::function<void()> _onAdminReduceTime;
    std::optional<std::string> _timerTextBeforeStart;  ///< the clock's authored text, the match's full length
};

}  // namespace GameCore
