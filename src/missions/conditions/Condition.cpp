/*
 * Holds what mission conditions have in common, a done flag and a count, and raises events when
 * they change. Derived conditions report progress through SetCount and their end through SetDone,
 * and Restart takes both back to the start. The title and message are kept as localisation terms
 * and turned into text only when asked for.
 */
#include "missions/conditions/Condition.h"

#include "engine/content/Fields.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ConditionCounter, Component);
REGISTER_TYPE(Condition, Component);

void Condition::DebugSettings::Describe(Fields<DebugSettings>& fields) {
    fields.Add("showDebugInfo", &DebugSettings::showDebugInfo).Add("debugInfoTitle", &DebugSettings::debugInfoTitle);
}

void Condition::Describe(Fields<Condition>& fields) {
    fields.Add("title", &Condition::title)
        .Add("completeMessage", &Condition::completeMessage)
        .Add("reasonDefeatIcon", &Condition::reasonDefeatIcon)
        .Add("show", &Condition::show)
        .Add("completeMissionDelay", &Condition::completeMissionDelay)
        .Add("isOverrideMissionDelay", &Condition::isOverrideMissionDelay)
        .Add("debug", &Condition::debug)
        .Operation("WinCondition", &Condition::WinCondition)
        .Operation("LoseCondition", &Condition::LoseCondition);
}

std::string Condition::Title() const { return Loc::Localized(title); }

// The flag is stored before the event goes out, so a listener that asks Done() already gets true.
// False only clears the flag and tells nobody.
void Condition::SetDone(bool isDone) {
    done = isDone;
    if (done) OnDone.Raise(this);
}

void Condition::SetCount(int value) {
    count = value;
    OnChangeCount.Raise(count);
}

std::string Condition::MessageTerm(std::string_view completeMessage) {
    return fmt::format("{}.Message", completeMessage);
}

void Condition::MessageInvoke(bool isWin) const {
    // Without this check an empty stem would become the term ".Message" and be looked up.
    if (!completeMessage.empty()) OnMessage->Raise(Loc::Localized(MessageTerm(completeMessage)), isWin);
}

void Condition::Restart() {
    done = false;
    // Goes through SetCount so that listeners hear of the 0 too.
    SetCount(0);
}

std::string Condition::DebugInfoTitle() const {
    return debug.debugInfoTitle.empty() ? std::string() : debug.debugInfoTitle + ": ";
}

}  // namespace GameCore
