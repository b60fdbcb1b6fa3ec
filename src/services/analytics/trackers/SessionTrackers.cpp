/*
 * Three separate trackers of how often and how long the game is used. SessionTracker counts starts
 * that lie far enough apart and reports a range of those counts. UpTimeTracker counts seconds of
 * the current run and reports set marks, and SessionCountTracker reports a session when the player
 * returns after a long enough absence. The first two send through SendMark, the third through
 * GameMetrics.
 */
#include "services/analytics/trackers/SessionTrackers.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "toolkit/text/CustomDebug.h"
#include "toolkit/timers/TimeService.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr float StartUpSeconds = 2.0f;      // The services need a moment before they take events.
constexpr double DelayBeforeSession = 300;  // s
constexpr int FirstReportedSession = 5;
constexpr int LastReportedSession = 15;

constexpr std::string_view UpTimeKey = "uptime";
constexpr int UpTimeMarks[] = {300, 600, 1200, 1800, 2400, 3000, 3600, 4200};  // s

// Sends one mark to both services under parallel names: "uptime" with 5 becomes fb_uptime_5 and
// tj_uptime_5.
void SendMark(std::string_view name, int value) {
    FirebaseController::LogEvent(Text::Format("fb_{0}_{1}", name, value));
    TenjinEvents::SendEvent(Text::Format("tj_{0}_{1}", name, value));
}

}  // namespace

REGISTER_TYPE(SessionTracker, Component);
REGISTER_TYPE(UpTimeTracker, Component);
REGISTER_TYPE(SessionCountTracker, GameSingleton<SessionCountTracker>);

void SessionTracker::OnStarted() { StartRoutine(CountAfterStartUp()); }

Routine SessionTracker::CountAfterStartUp() {
    co_await Seconds(StartUpSeconds);
    SendPlaySession();
}

void SessionTracker::SendPlaySession() {
    const DateTime now = DateTime::UtcNow();
    // Three cases: no saved time gives now, which lets the first session through; a readable one
    // gives the earliest moment for the next; an unreadable one gives nothing.
    const auto earliest = Preferences::HasKey(NextPossibleSession) ? SavedRecord::ReadDate(NextPossibleSession, "now")
                                                                   : std::optional(now);
    if (earliest && now < *earliest) return;

    // Only an accepted session moves the time on. A start at 12:00 sets 12:05, and one at 12:03
    // returns above without pushing that back.
    Preferences::SetString(NextPossibleSession, now.AddSeconds(DelayBeforeSession).ToString());
    // The time has just been replaced by a good one, so the next session is judged normally; this
    // one is not counted.
    if (!earliest) return Log::Info("Could not parse saved time for session track, creating new track");

    const int count = SavedRecord::CountUp(SessionKey);
    // Sessions outside the range still raise the saved count, but send nothing.
    if (count < FirstReportedSession || count > LastReportedSession) return;
    SendMark(SessionKey, count);
    Log::Info("Session event has been reported. {0}_{1}", SessionKey, count);
}

void UpTimeTracker::OnStarted() {
    TimeService::Instance()->OnOneSyncedSecondUnscaledTickedEvent.Subscribe(this,
                                                                            &UpTimeTracker::OnUnscaledSecondTicked);
}

void UpTimeTracker::OnUnscaledSecondTicked() {
    ++_secondsTicked;
    // The count grows by one per call, so it meets each mark exactly once and needs no record of
    // what was sent.
    if (std::ranges::count(UpTimeMarks, _secondsTicked) == 0) return;

    // The marks are whole minutes, so the division loses nothing: 300 gives 5 and 4200 gives 70. A
    // new mark should be a multiple of 60 too.
    const int minutes = _secondsTicked / 60;
    SendMark(UpTimeKey, minutes);
    Log::Info("Up time event has been reported. {0}_{1}", UpTimeKey, minutes);
}

void SessionCountTracker::Describe(Fields<SessionCountTracker>& fields) {
    fields.Required("TimeWhenApplicationNonFocusInSeconds", &SessionCountTracker::TimeWhenApplicationNonFocusInSeconds)
        .Add("IsDebugMode", &SessionCountTracker::IsDebugMode);
}

void SessionCountTracker::SessionStarted() { GameMetrics::SendSessionCountTracker(); }

void SessionCountTracker::OnCreated() {
    GameSingleton::OnCreated();
    // Gives a starting point in case focus is gained before it was ever lost; the absence is then
    // measured from creation.
    _timeWhenApplicationNonFocus = DateTime::UtcNow();
}

void SessionCountTracker::OnFocusChanged(bool focused) {
    const DateTime now = DateTime::UtcNow();
    if (!focused) {
        _timeWhenApplicationNonFocus = now;
        return PrintLog(Text::Format("_timeWhenApplicationNonFocus = {0}", now));
    }
    const double away = (now - _timeWhenApplicationNonFocus).TotalSeconds();
    PrintLog(Text::Format("Current time = {0}", now));
    PrintLog(Text::Format("DeltaTime = {0}", away));
    // An absence of exactly the limit does not count as a new session. UTC on both sides keeps a
    // change of time zone out of the difference.
    if (away > TimeWhenApplicationNonFocusInSeconds) SessionStarted();
}

void SessionCountTracker::PrintLog(const std::string& message) const {
    // The messages are built by the callers even when debug mode is off; only the output is
    // skipped.
    if (IsDebugMode) Utils::CustomDebug::Log("[SessionCountTracker]: " + message, Color(1, 0, 0, 1));
}

}  // namespace GameCore
