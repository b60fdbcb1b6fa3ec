/*
 * Keeps two saved counters, minutes played and days with play, and sends an event when one of them
 * comes to a mark. Frames add up to minutes in OnFrame, while the start and each return from a
 * pause lead to CheckSessionDay. Both counters end in TrySendMark, which remembers the last mark
 * sent in Preferences, so a restart does not send it again.
 */
#include "services/analytics/trackers/PlayerSession.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/analytics/GameMetrics.h"
#include "toolkit/timers/TimeTools.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr int retentionDays[] = {3, 5, 7};
constexpr int upTimeMinutes[] = {20, 30, 60, 90};
constexpr float SecondsInAMinute = 60.0f;

/// The latest day with play.
struct SessionDay {
    int day = 0;  ///< from 1
    DateTime startTime;
};

/// None without a record, and for one that cannot be read, which is told once.
std::optional<SessionDay> LoadSessionDay() {
    constexpr auto key = PlayerSession::PREFS_KEY_SESSION_DAY;
    if (!Preferences::HasKey(key)) return std::nullopt;
    if (const auto json = JSONObject::Parse(Preferences::GetString(key))) {
        try {
            return SessionDay{SavedRecord::ToInt(json->Get("Day"), 1, SavedRecord::MaxCount),
                              DateTime::FromBinary(json->Get("SessionStartTime").AsLong())};
        } catch (const JSONError&) {
            // Told below, with what the record holds.
        }
    }
    Preferences::ReportUnreadable(key, "a day with play", "none, and this is the first day");
    return std::nullopt;
}

void SaveSessionDay(int day, DateTime startTime) {
    // The names and the binary form of the time must match what LoadSessionDay reads.
    const JSONObject json{{"Day", day}, {"SessionStartTime", startTime.ToBinary()}};
    Preferences::SetString(PlayerSession::PREFS_KEY_SESSION_DAY, json.ToString());
    Log::Info("Save retention. Day: {0} SessionStartTime: {1}", day, startTime.ToString());
}

/// Sends the highest of the ascending marks that `reached` has come to, unless it is the one sent last.
void TrySendMark(std::span<const int> marks, int reached, std::string_view lastSentKey, void (*send)(int)) {
    // The marks must be ascending for this search. With 45 minutes it stops at 60, and the mark
    // before it, 30, is the one reached.
    const auto firstAhead = std::ranges::upper_bound(marks, reached);
    if (firstAhead == marks.begin()) return;

    const int mark = *std::prev(firstAhead);
    // At 46 minutes the mark is still 30, so nothing more is sent until 60. A count that jumps
    // from 10 to 65 sends 60 alone and passes over 20 and 30.
    if (mark == Preferences::GetInt(lastSentKey)) return;
    Preferences::SetInt(lastSentKey, mark);
    send(mark);
}

void TrySendUpTimeEvent(int minutes) {
    TrySendMark(upTimeMinutes, minutes, PlayerSession::PREFS_KEY_UPTIME_MINUTES, GameMetrics::SendUpTime);
}

/// The marks count the days after the first.
void TrySendRetentionEvent(int day) {
    // The fourth day with play gives 3 and sends the first mark; the fifth gives 4, which still
    // falls back to 3 and sends nothing.
    TrySendMark(retentionDays, day - 1, PlayerSession::PREFS_KEY_RETENTION_DAY, GameMetrics::SendRetention);
}

}  // namespace

REGISTER_TYPE(PlayerSession, Component);

int PlayerSession::MinutesInGame() const { return SavedRecord::ReadCount(PREFS_KEY_MINUTES_IN_GAME); }

void PlayerSession::SetMinutesInGame(int minutes) { Preferences::SetInt(PREFS_KEY_MINUTES_IN_GAME, minutes); }

void PlayerSession::SetIsPaused(bool paused) {
    // Losing focus and being paused may both arrive for one interruption. The exchange lets only a
    // real change from paused to running check the day.
    if (std::exchange(isPaused, paused) && !paused) CheckSessionDay();
}

void PlayerSession::OnFrame() {
    seconds += Time::Delta();
    if (seconds < SecondsInAMinute) return;

    seconds = 0;
    TrySendUpTimeEvent(SavedRecord::CountUp(PREFS_KEY_MINUTES_IN_GAME));
}

void PlayerSession::CheckSessionDay() {
    const DateTime now = DateTime::Now();
    const auto last = LoadSessionDay();
    if (!last) return SaveSessionDay(1, now);
    // Also true when the clock has been set back, so the day count never drops.
    if (now <= TimeUtils::EndOfDay(last->startTime)) return;

    // Days without play are not counted: after day 1 on a Monday, the next start on Thursday is
    // day 2.
    SaveSessionDay(last->day + 1, now);
    TrySendRetentionEvent(last->day + 1);
}

}  // namespace GameCore
