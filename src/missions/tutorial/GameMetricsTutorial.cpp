/*
 * Turns a player's progress into numbered steps and sends them to analytics. Mission events look
 * up their number by mission id in the tables below and are dropped for a mission outside the
 * funnel or without a number. Apart from unit cards and steps 260 to 280, which go straight to
 * GameMetrics, events end in SendSimpleEvent, where a key in Preferences for each step stops a
 * second report. That key holds the number alone, so two events with one number share one report.
 */
#include "missions/tutorial/GameMetricsTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/GameMetrics.h"

using namespace Engine;
using Text::Format;

namespace GameCore::GameMetricsTutorial {
namespace {

// Marks a gap inside a table as well as an id outside it, so callers need a single test for both.
constexpr int NoStep = -1;
constexpr int StepsBetweenKills = 10;

// By mission id, from 1.
constexpr int LoadSteps[] = {10,  100, 160, 290, 370,  460,  550,  590,  630,  670,  730,  770,  810,  850,  880,
                             920, 940, 960, 980, 1010, 1040, 1060, 1080, 1100, 1120, 1140, 1160, 1180, 1200, 1220};
constexpr int ButtonStartSteps[] = {20, 110, 170, 300, 380, 470, 560, 600, 640, 680, 740, 780, 820, 860, 890};
// The number below a mission's first kill, not the kill itself: mission 1 has 60, so its first
// kill is 70.
constexpr int KillBaseSteps[] = {60, 110, 180, 310, 390, 470};
constexpr int ResultSteps[] = {80,  140, 220, 350,  440,  530,  580,  620,  660,  700,  750,  800,  840,  870,  900,
                               930, 950, 970, 1000, 1020, 1050, 1070, 1090, 1110, 1130, 1150, 1170, 1190, 1210, 1230};
constexpr int CollectRewardSteps[] = {90, 150, 230};
// The gaps must stay in place, because an entry's position gives its mission id: removing the
// first would move 180 from mission 3 to mission 2.
constexpr int PresentationSteps[] = {NoStep, NoStep, 180, 310,    390,    NoStep, 570,    610,    650, 690,
                                     745,    790,    830, NoStep, NoStep, NoStep, NoStep, NoStep, 990};

// By slide index from 0, unlike the mission tables.
constexpr int SlideSteps[] = {30, 40, 50};

// Ids start at 1, so id 3 reads element 2, which is 160 in LoadSteps. Zero, negative ids and ids
// past the end give NoStep instead of reading outside the table.
int StepAt(std::span<const int> steps, int id) { return id >= 1 && id <= std::ssize(steps) ? steps[id - 1] : NoStep; }

bool IsInFunnel(const MissionKey& key) { return key.campaign == 1 && key.missionMode == MissionMode::Main; }

// The description is a pattern whose {0} becomes the mission id.
void SendMissionEvent(const MissionKey& key, int step, std::string_view description) {
    if (IsInFunnel(key) && step != NoStep) SendSimpleEvent(step, Format(description, key.id));
}

std::string SavedKey(int step) { return Format("tutorial_event_step_{0}", step); }

}  // namespace

int GetStepButtonStart(int id) { return StepAt(ButtonStartSteps, id); }

int GetStepForLoading(int id) { return StepAt(LoadSteps, id); }

int GetStepMissionResult(int id) { return StepAt(ResultSteps, id); }

// Kill 2 of mission 3 is 180 + 2 * 10 = 200. The base is tested first, since adding to NoStep
// would give a number such as 9 that passes for a real step.
int GetStepEnemyCount(int id, int count) {
    const int base = StepAt(KillBaseSteps, id);
    return base == NoStep ? NoStep : base + count * StepsBetweenKills;
}

bool TryGetStepPresentation(int id, int& step) {
    step = StepAt(PresentationSteps, id);
    return step != NoStep;
}

void SendLoadMissionEvent(const MissionKey& key) {
    SendMissionEvent(key, GetStepForLoading(key.id), "{0} mission load");
}

void SendButtonStartEvent(const MissionKey& key) {
    SendMissionEvent(key, GetStepButtonStart(key.id), "{0} mission start");
}

// Formats its own text rather than using SendMissionEvent, whose pattern takes the id only.
void SendKillEnemyEvent(const MissionKey& key, int count) {
    if (IsInFunnel(key)) {
        const int step = GetStepEnemyCount(key.id, count);
        if (step != NoStep) SendSimpleEvent(step, Format("{0} mission kill enemy {1}", key.id, count));
    }
}

void SendMissionResultEvent(const MissionKey& key) {
    SendMissionEvent(key, GetStepMissionResult(key.id), "{0} mission result");
}

void SendCollectRewardEvent(const MissionKey& key) {
    SendMissionEvent(key, StepAt(CollectRewardSteps, key.id), "{0} mission collect reward");
}

// Skips SendSimpleEvent, so a card neither checks nor marks its step as saved. Without a key
// nothing is sent.
void SendPresentationEvent(const std::optional<MissionKey>& key) {
    int step = NoStep;
    if (key && IsInFunnel(*key) && TryGetStepPresentation(key->id, step)) {
        GameMetrics::SendTutorialEvent(step, Format("{0} mission tutorial window", key->id));
    }
}

// Index 0 sends step 30 as "1 mission tutorial 1"; an index outside the table is ignored.
void SendFirstTutorialEvent(int index) {
    if (index < 0 || index >= std::ssize(SlideSteps)) return;
    SendSimpleEvent(SlideSteps[index], Format("1 mission tutorial {0}", index + 1));
}

// Any other number is ignored without a log entry.
void SendSecondTutorialEvent(int step) {
    switch (step) {
        case 260: return GameMetrics::SendTutorialEvent(step, "tutorial button play");
        case 270: return GameMetrics::SendTutorialEvent(step, "tutorial mission on map");
        case 280: return GameMetrics::SendTutorialEvent(step, "tutorial button battle");
    }
}

// A mode without a case here is logged as an error and sends nothing, so a new mode needs its own
// number.
void SendMissionModeUnlockEvent(MissionMode mode) {
    const std::string description = "new mode " + Text::ToString(mode);
    switch (mode) {
        case MissionMode::Spec_Ops: return SendSimpleEvent(720, description);
        case MissionMode::Daily: return SendSimpleEvent(910, description);
        case MissionMode::PVP: return SendSimpleEvent(1030, description);
        default: Log::Error("Разблокирован режим {0}, но для него не задан step в воронке событий!", mode);
    }
}

void SendFirstShotEvent() { SendSimpleEvent(60, "1 mission first fire"); }
void SendTutorialFinishedEvent() { SendSimpleEvent(240, "window end tutorial"); }
void SendCannonOfferEvent() { SendSimpleEvent(250, "offer gold gun"); }
void SendStarterOfferEvent() { SendSimpleEvent(360, "offer starter pack"); }
void SendAirStrikeEvent() { SendSimpleEvent(390, "5 mission tutorial window"); }
void SendDailyRewardEvent() { SendSimpleEvent(450, "offer daily reward"); }
void SendNoAdsOfferEvent() { SendSimpleEvent(540, "offer no ads"); }
void SendSafeOfferEvent() { SendSimpleEvent(710, "offer safe gold"); }
void SendRateGameEvent() { SendSimpleEvent(760, "window rate game"); }
void SendUnlockCampaignEvent() { SendSimpleEvent(1240, "window campaign 2"); }

// The step is saved after it is sent, and from then on CanSend refuses it whatever the
// description.
void SendSimpleEvent(int step, const std::string& description) {
    if (!CanSend(step)) return;
    GameMetrics::SendTutorialEvent(step, description);
    SaveStep(step);
}

// Only the key's presence counts; the stored 1 is never read here.
bool CanSend(int step) { return !Preferences::HasKey(SavedKey(step)); }

void SaveStep(int step) { Preferences::SetInt(SavedKey(step), 1); }

}  // namespace GameCore::GameMetricsTutorial
