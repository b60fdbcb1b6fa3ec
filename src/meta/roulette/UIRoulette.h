#pragma once

#include <optional>
#include <vector>

#include "game/economy/ResourcePack.h"
#include "meta/roulette/RouletteConfig.h"
#include "toolkit/timers/Timer.h"
#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace Engine {
class HorizontalLayout;
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class StateSwitcher;

/// One prize slot of the strip: its icon and amount.
class RouletteItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<RouletteItem>& fields);

    void SetData(const Engine::Sprite& sprite, const std::string& id, int value);
    /// Thickens the border of the drawn slot.
    void Select();
    const Engine::Ref<Engine::Image>& BorderImage() const { return borderImage; }

private:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Label> headerText;
    Engine::Ref<Engine::Image> borderImage;
};

/// The roulette: a strip of prizes that scrolls to the drawn one, which the player then collects.
class UIRoulette : public UIElement {
public:
    static void Describe(Engine::Fields<UIRoulette>& fields);

    /// Whether the campaign's prizes can be drawn and shown, each with its icon. What stands in the way is logged.
    static bool CanSpin(int campaign);

    void SpinRoulette();
    /// Flies the drawn prize, paid at the draw, into the header once, however often it is tapped, and closes the
    /// window.
    void CollectRewards();

    bool IsSpinning() const { return isSpinning; }
    const std::optional<RouletteData>& TargetData() const { return targetData; }

protected:
    void OnEnabled() override;

private:
    void FillStrip();
    void ClearStrip();
    float SlotStep() const;
    float SlotWidth() const;
    Engine::Routine Spin();
    Engine::Routine StopSequence();
    /// The prize flies to the header, then the roulette's own window closes.
    Engine::Routine Collect(UIStatePtr window);
    Engine::Routine Reward();
    /// The drawn row's resource; nothing for a premium row.
    ResourcePack Prize() const;
    void PayPrize();

    Engine::Ref<Engine::RectTransform> contentTransform;
    Engine::Ref<RouletteItem> rouletteItem;
    Engine::Ref<Engine::HorizontalLayout> layoutGroup;
    Engine::Ref<Engine::SceneObject> receiveButton;
    Engine::Ref<RouletteItem> receiveItem;
    Engine::Ref<Engine::Image> shadow;
    Engine::Ref<Engine::Image> arrow;
    float scrollSpeedMax = 10;   ///< share of the distance left covered each second
    int fakeSlots = 6;           ///< copies of the prize list in the strip
    float slowdownDuration = 1;  ///< s of the reveal
    float targetScrollPosition = 0;
    bool isSpinning = false;
    bool _isCollected = false;
    std::vector<Engine::Ref<RouletteItem>> slots;
    Engine::Ref<RouletteItem> targetItem;
    std::optional<RouletteData> targetData;
};

/// The lobby's way to the roulette: open from the main campaign's fifth mission on, once an ad is watched, and then
/// locked for four hours.
class RouletteButton : public Engine::Component {
public:
    static constexpr std::string_view timerKey = "rouletteTimer";
    static constexpr double LockHours = 4;

    static void Describe(Engine::Fields<RouletteButton>& fields);

    bool IsLocked() const { return _timer.has_value(); }
    void UpdateTimer();
    void Reset();
    /// The button's tap.
    void OpenRoulette();
    /// For developers: moves the saved unlock time.
    static void SkipTimer(Engine::TimeSpan span);
    /// None when nothing is saved or the text cannot be read.
    static std::optional<Engine::DateTime> UnlockTime();

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    Engine::Routine Open();
    void ShowHint(std::string_view term) const;
    void WriteTimeLeft();
    /// Asked once each time the lobby shows the button, as the prizes do not change while it does.
    bool HasPrizes();

    Engine::Ref<Engine::SceneObject> button;
    Engine::Ref<StateSwitcher> stateSwitcher;
    Engine::Ref<Engine::Label> timerText;
    MissionKey openKey{1, MissionMode::Main, 5};
    std::optional<ActionTimer> _timer;
    Engine::DateTime _unlock;  ///< when the countdown's lock ends by the local clock
    Engine::RoutineHandle _opening;
    std::optional<bool> _hasPrizes;
};

}  // namespace GameCore
