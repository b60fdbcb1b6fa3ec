#include "meta/daily/DailyGiftManager.h"

#include "engine/content/Fields.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyManager.h"
#include "screens/dailygift/UIDailyGiftBanner.h"
#include "screens/header/UIHeader.h"
#include "services/analytics/GameMetrics.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(DailyGiftManager, GameSingleton<DailyGiftManager>);

namespace {

int MainMissionLevel() { return CampaignManager::GetMissionLevel(1, MissionMode::Main); }

}  // namespace

void DailyGiftManager::Describe(Fields<DailyGiftManager>&) {}

void DailyGiftManager::OnCreated() {
    GameSingleton::OnCreated();
    if (IsInstance()) _dailyGiftData.Load();
}

void DailyGiftManager::OnEnabled() { _subscribing = StartRoutine(SubscribeToDayEnd()); }

void DailyGiftManager::OnDisabled() {
    _subscribing.Stop();
    if (const auto daily = DailyManager::Instance())
        daily->DailyTimer().RemoveOnFinish(this, &DailyGiftManager::UpdateState);
}

Routine DailyGiftManager::SubscribeToDayEnd() {
    // The daily manager may be created later in the same frame.
    co_await EndOfFrame;
    if (const auto daily = DailyManager::Instance())
        daily->DailyTimer().SubscribeOnFinish(this, &DailyGiftManager::UpdateState);
}

bool DailyGiftManager::HasCompletedEnoughMissions() const { return MainMissionLevel() > MinMissionLevel; }

bool DailyGiftManager::CanGetAward() const { return _dailyGiftData.lastGetGiftDate.Date() < DateTime::Today(); }

bool DailyGiftManager::TryShowDailyGiftBanner(bool isStartShow) {
    this->isStartShow = isStartShow;
    if (!HasCompletedEnoughMissions()) return false;
    const bool canGet = CanGetAward();
    if (isStartShow && (isShown || !canGet)) return false;
    giftData = DailyGiftConfig::Instance()->GetRewardsByCampaign(CampaignManager::CurrentCampaign());
    PassOverDaysWithoutAGift();
    const Ref<DailyGiftManager> self(this);
    _calendarState = UIStateCollection::DailyGift(giftData, canGet, [self] {
        if (self) self->StartRoutine(self->OnGetAward());
    });
    UIManager::MainLayer()->AddState(_calendarState);
    isShown = true;
    return true;
}

void DailyGiftManager::PassOverDaysWithoutAGift() {
    // A day without its gifts has no card to take, and the week would stop there for good: the calendar goes on to the
    // next day that has them. The last gift's date stays, so today's gift is still to take.
    const int current = _dailyGiftData.currentDay;
    int day = current;
    for (int step = 0; step < PlayerDailyGiftData::MaxDay && !DailyGiftDay::Find(giftData, day); ++step)
        day = PlayerDailyGiftData::NextDay(day);
    if (day == current || !DailyGiftDay::Find(giftData, day)) return;
    Log::Info("The daily gift has none for day {}: the week goes on from day {}", current, day);
    _dailyGiftData.currentDay = day;
    _dailyGiftData.Save();
}

ResourcePack DailyGiftManager::TakeDay(int day, int& premiumDays) const {
    const bool hasPremium = Player::IsPremium();
    ResourcePack reward;
    for (const DailyGiftData& row : giftData) {
        if (row.Days != day) continue;
        if (row.AwardsType == DailyGiftAwardType::Premium && !hasPremium) continue;
        premiumDays += row.GetPremiumDays();
        reward.Merge(row.GetResourcePack());
    }
    return reward;
}

Routine DailyGiftManager::OnGetAward() {
    if (!CanGetAward()) co_return;
    const int day = _dailyGiftData.currentDay;
    const bool hasPremium = Player::IsPremium();
    int premiumDays = 0;
    const ResourcePack reward = TakeDay(day, premiumDays);
    _dailyGiftData.IncCurrentDay();
    Player::Resources().Merge(reward);
    if (premiumDays > 0) Player::Instance()->AddPremiumTime(TimeSpan::FromDays(premiumDays));
    // The gift is seen flying in: it reaches the disk now, before this frame is drawn, or a kill as it is shown would
    // take it, and a kill just before midnight would give the next day yesterday's card again. What the rest of the
    // frame writes follows at its end.
    Preferences::Commit();
    Preferences::CommitThisFrame();
    GameMetrics::SendDailyReward(isStartShow, day, hasPremium);

    const Ref<UILayer> layer = UIManager::MainLayer();
    if (const Ref<UIHeader> header = layer->GetElement<UIHeader>()) header->SubtractItemPackFromView(reward);
    PlayTapSound();
    if (const Ref<UIDailyGiftBanner> banner = layer->GetElement<UIDailyGiftBanner>())
        co_await banner->ShowRewardAnimation(day);
    // A window opened over the calendar while the gift flew (the header's settings) is the player's.
    co_await layer->CloseWhenOnTop(_calendarState);
    UpdateState();
}

}  // namespace GameCore
