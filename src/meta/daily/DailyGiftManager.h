#pragma once

#include <vector>

#include "game/profile/PlayerBlocks.h"
#include "meta/daily/DailyGiftConfig.h"
#include "toolkit/singletons/GameSingleton.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// Decides whether today's gift of the week can be taken, opens the calendar and grants the day that is taken.
class DailyGiftManager : public GameSingleton<DailyGiftManager> {
public:
    /// The main campaign's level above which the gift is offered.
    static constexpr int MinMissionLevel = 5;

    static void Describe(Engine::Fields<DailyGiftManager>& fields);

    bool HasCompletedEnoughMissions() const;
    /// Whether the last gift was taken on an earlier calendar day.
    bool CanGetAward() const;
    /// An automatic opening (`isStartShow`) shows the calendar once a run, and only while a gift can be taken.
    bool TryShowDailyGiftBanner(bool isStartShow);
    /// Takes today's gift, if it may be taken, and plays its card's animation in the calendar.
    Engine::Routine OnGetAward();
    void UpdateState() { OnStateChanged.Raise(); }
    /// For developers: forgets the saved week.
    void Clear() { _dailyGiftData.Clear(); }

    PlayerDailyGiftData& GetDailyGiftData() { return _dailyGiftData; }
    const PlayerDailyGiftData& GetDailyGiftData() const { return _dailyGiftData; }

    /// Raised when a gift may have become available or been taken.
    Engine::Event<> OnStateChanged;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    Engine::Routine SubscribeToDayEnd();
    ResourcePack TakeDay(int day, int& premiumDays) const;
    void PassOverDaysWithoutAGift();

    bool isShown = false;
    bool isStartShow = false;
    std::vector<DailyGiftData> giftData;
    UIStatePtr _calendarState;  ///< the calendar's window, as last opened
    PlayerDailyGiftData _dailyGiftData;
    Engine::RoutineHandle _subscribing;
};

}  // namespace GameCore
