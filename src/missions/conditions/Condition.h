#pragma once

#include <string>
#include <typeinfo>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// How many members of a list must be done for the list to be met.
enum class ConditionCheckType { All, AtLeastOne };
ENUM_NAMES(ConditionCheckType, All, AtLeastOne);

/// A second figure that the HUD shows for the condition on its object.
class ConditionCounter : public Engine::Component {
public:
    /// The class of the widget that shows it.
    virtual const std::type_info& GetViewType() const = 0;
    virtual int Count() const = 0;
    virtual int MaxCount() const = 0;

    void OnChangeCounter(int value) { OnChangeCount.Raise(value); }

    Engine::Event<int> OnChangeCount;
};

/// A way to win or to lose a mission. It watches the battle while it is enabled, and announces its end inside the event
/// that brought it about. See docs/content/missions.md.
class Condition : public Engine::Component {
public:
    struct DebugSettings {
        static void Describe(Engine::Fields<DebugSettings>& fields);

        bool showDebugInfo = false;
        std::string debugInfoTitle;
    };

    static void Describe(Engine::Fields<Condition>& fields);

    /// A condition's localised message, and whether it counted towards a win.
    static inline Engine::Static<Engine::Event<std::string, bool>> OnMessage;

    /// Localised.
    std::string Title() const;
    /// The stem of the terms that tell of its completion.
    const std::string& CompleteMessage() const { return completeMessage; }
    /// The term of the message raised when it is done: "Missions/Objective.DestroyAll.Message" for that stem.
    static std::string MessageTerm(std::string_view completeMessage);
    const Engine::Sprite& ReasonDefeatIcon() const { return reasonDefeatIcon; }
    /// Whether the HUD lists it.
    bool Show() const { return show; }
    float CompleteMissionDelay() const { return completeMissionDelay; }
    bool IsOverrideMissionDelay() const { return isOverrideMissionDelay; }
    /// May be none.
    Engine::Ref<ConditionCounter> AdditionalCounter() const { return Get<ConditionCounter>(); }

    bool Done() const { return done; }
    /// True raises `OnDone`, each time.
    void SetDone(bool isDone);
    void SetStateCondition(bool isState) { SetDone(isState); }
    void WinCondition() { SetDone(true); }
    void LoseCondition() { SetDone(false); }

    int Count() const { return count; }
    void SetCount(int value);
    virtual int MaxCount() const { return 1; }

    /// Raises `OnMessage`, if it has a message.
    void MessageInvoke(bool isWin) const;

    /// Whether the gun's controls go as soon as it has decided the mission.
    virtual bool HideCannonUI() const { return false; }
    /// Whether a mission lost to it may be bought back.
    virtual bool HasRestart() const { return false; }
    virtual void Restart();

    bool ShowDebugInfo() const { return debug.showDebugInfo; }
    std::string DebugInfoTitle() const;
    /// Its progress in one line.
    virtual std::string GetDebugInfo() const { return {}; }

    Engine::Event<Engine::Ref<Condition>> OnDone;
    Engine::Event<int> OnChangeCount;

private:
    std::string title;  ///< a term
    std::string completeMessage;
    Engine::Sprite reasonDefeatIcon;
    bool show = true;
    float completeMissionDelay = 2;  ///< s from the mission's end to its result, if it overrides the usual wait
    bool isOverrideMissionDelay = false;
    DebugSettings debug;

    bool done = false;
    int count = 0;
};

}  // namespace GameCore
