/*
 * Times the first session of an install and sends one report for each configured interval it
 * reaches. OnStarted lets only a first session go on: it marks the session as used, starts the
 * timer and subscribes the check that each synced second runs. The session ends in Stop, which
 * also serves later launches and a player who stayed away too long.
 */
#include "services/analytics/trackers/UpTimeSession.h"

#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/GameMetrics.h"
#include "toolkit/text/CustomDebug.h"
#include "toolkit/timers/TimeService.h"

using namespace Engine;
using Text::Format;

namespace GameCore {

REGISTER_TYPE(UpTimeSessionConfig, DataAsset);
REGISTER_TYPE(UpTimeSession, GameSingleton<UpTimeSession>);

void UpTimeSessionConfig::Describe(Fields<UpTimeSessionConfig>& fields) {
    fields.Add("MaxUpTimeInSeconds", &UpTimeSessionConfig::MaxUpTimeInSeconds)
        .Add("TimeWhenApplicationNonFocusInSeconds", &UpTimeSessionConfig::TimeWhenApplicationNonFocusInSeconds)
        .Add("IntervalsInSeconds", &UpTimeSessionConfig::IntervalsInSeconds)
        .Add("IsDebugMode", &UpTimeSessionConfig::IsDebugMode)
        .Add("QaId", &UpTimeSessionConfig::QaId);
}

void UpTimeSession::Describe(Fields<UpTimeSession>& fields) {
    fields.Required("upTimeSessionConfig", &UpTimeSession::upTimeSessionConfig);
}

bool UpTimeSession::IsFirstSession() { return Preferences::GetInt(UP_TIME_SESSION_KEY) == 0; }

void UpTimeSession::OnStarted() {
    PrintLog("Start Up Time");
    if (!IsFirstSession()) return Stop("Stop Up Time because this is not first session");

    // Written at the start, not at the end, so that a first session cut short by a kill of the
    // game is not followed by another.
    Preferences::SetInt(UP_TIME_SESSION_KEY, 1);
    _timer = Timer(upTimeSessionConfig->MaxUpTimeInSeconds, true).Run();
    TimeService::Instance()->OnOneSyncedSecondUnscaledTickedEvent.Subscribe(this, &UpTimeSession::CheckUpTimeSession);
}

void UpTimeSession::CheckUpTimeSession() {
    PrintLog(Format("_timer.Passed = {0}", _timer.Passed()));
    const std::vector<int>& intervals = upTimeSessionConfig->IntervalsInSeconds;
    // The size is compared first, since after the last report the index is one past the end. Only
    // the next interval is looked at, which is why the list must ascend.
    if (_intervalsSent == intervals.size() || _timer.PassedInt() < intervals[_intervalsSent]) return;

    // Whole minutes: an interval of 150 s is reported as 2. One tick sends one report at most, so
    // if a late tick has passed two intervals, the second goes out on the next tick.
    const int minutes = intervals[_intervalsSent++] / 60;
    GameMetrics::SendUpTimeSession(static_cast<float>(minutes), IsDebugMode(), upTimeSessionConfig->QaId);
}

void UpTimeSession::OnFocusChanged(bool focused) {
    const DateTime now = DateTime::UtcNow();
    PrintLog(Format("hasFocus = {0}", focused));
    if (!focused) {
        _timeWhenApplicationNonFocus = now;
        return PrintLog(Format("_timeWhenApplicationNonFocus = {0}", now));
    }
    // A window that opens gains the focus without having lost it.
    if (!_timeWhenApplicationNonFocus) return;

    const double away = (now - *_timeWhenApplicationNonFocus).TotalSeconds();
    const float allowed = upTimeSessionConfig->TimeWhenApplicationNonFocusInSeconds;
    PrintLog(Format("Current time = {0}", now));
    PrintLog(Format("DeltaTime = {0}", away));
    // The limit itself is still allowed: with 2 s, an absence of exactly 2.0 s goes on and one of
    // 2.1 s ends the session.
    if (away > allowed) Stop(Format("Stop Up Time because user afk more {0} seonds", allowed));
}

void UpTimeSession::Stop(const std::string& reason) {
    Unsubscribe(TimeService::Instance(), &TimeService::OnOneSyncedSecondUnscaledTickedEvent, this,
                &UpTimeSession::CheckUpTimeSession);
    Preferences::SetInt(UP_TIME_SESSION_KEY, 1);
    PrintLog(reason);
    // Comes last, because PrintLog still reads the configuration through this component.
    Destroy(GetObject());
}

void UpTimeSession::PrintLog(const std::string& message) const {
    if (IsDebugMode()) Utils::CustomDebug::Log("[UpTimeSession]: " + message, Color(1, 0, 1, 1));
}

}  // namespace GameCore
