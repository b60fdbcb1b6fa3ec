/*
 * Runs a lobby button that advertises one cannon's promotion. SetData hands it the cannon, the
 * discount, a function that returns the time left and the tap handler; from then on OnFrame
 * redraws the countdown from that function. While enabled, the button also listens to the player,
 * the daily reset, the language and the shop's scrolling, which hide it, redraw its texts or clear
 * its marker. Whether the marker was cleared is stored in Preferences under a key for each cannon,
 * so it outlives the button.
 */
#include "meta/promotions/UIPromotionButton_Cannon.h"

#include "battle/cannon/records/CannonCollection.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/daily/DailyManager.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/CannonData.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIPromotionButton_Cannon, UIElement);

namespace {

constexpr std::string_view PromoSection = "Promo";

// A missing manager counts as no running promotion.
bool IsPromotionRunning() {
    const auto promotions = CannonsPromoManager::Instance();
    return promotions && promotions->IsCurrentPromoActive();
}

}  // namespace

void UIPromotionButton_Cannon::Describe(Fields<UIPromotionButton_Cannon>& fields) {
    fields.Required("timerText", &UIPromotionButton_Cannon::timerText)
        .Required("discountText", &UIPromotionButton_Cannon::discountText)
        .Required("cannonIcon", &UIPromotionButton_Cannon::cannonIcon)
        .Required("benefitSticker", &UIPromotionButton_Cannon::benefitSticker)
        .Required("marker", &UIPromotionButton_Cannon::marker)
        .Operation("PromotionClick", &UIPromotionButton_Cannon::PromotionClick);
}

void UIPromotionButton_Cannon::OnEnabled() {
    // Ownership is checked before subscribing, so a button for an owned cannon hides itself
    // without adding a handler.
    if (Player::Instance()->IsCannonAcquired(_cannonKey)) {
        Disable();
        return;
    }
    Player::Instance()->OnCannonAcquired.Subscribe(this, &UIPromotionButton_Cannon::OnCannonAcquired);
    DailyManager::OnResetDaily->Subscribe(this, &UIPromotionButton_Cannon::OnResetDaily);
    Loc::OnChangeLanguage->Subscribe(this, &UIPromotionButton_Cannon::OnChangeLanguage);
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Subscribe(
        this, &UIPromotionButton_Cannon::OnShopScrolled);
}

// Mirrors the four subscriptions of OnEnabled; one added there needs its counterpart here.
void UIPromotionButton_Cannon::OnDisabled() {
    Player::Instance()->OnCannonAcquired.Unsubscribe(this, &UIPromotionButton_Cannon::OnCannonAcquired);
    DailyManager::OnResetDaily->Unsubscribe(this, &UIPromotionButton_Cannon::OnResetDaily);
    Loc::OnChangeLanguage->Unsubscribe(this, &UIPromotionButton_Cannon::OnChangeLanguage);
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Unsubscribe(
        this, &UIPromotionButton_Cannon::OnShopScrolled);
}

// The fields are stored before the calls below because those read them: UpdateSticker needs the
// discount, UpdateTimer the time function, and both the icon lookup and WasOpened need the cannon
// key.
void UIPromotionButton_Cannon::SetData(const CannonData& cannonData, std::function<TimeSpan()> timeFunc, float discount,
                                       std::function<void()> onClick) {
    onPromoClick = std::move(onClick);
    _discount = discount;
    _cannonKey = cannonData.Key();
    _timeFunc = std::move(timeFunc);
    cannonIcon->SetSprite(CannonCollection::Get()->GetCannonInfo(_cannonKey).ShopPremiumIco());
    UpdateSticker();
    UpdateTimer();
    marker->SetActive(!WasOpened());
}

void UIPromotionButton_Cannon::OnFrame() { UpdateTimer(); }

void UIPromotionButton_Cannon::UpdateSticker() {
    // A discount of 30 shows "-30%"; zero or less hides the sticker and leaves its old text
    // untouched.
    benefitSticker->SetActive(_discount > 0);
    if (_discount > 0) discountText->SetText(Text::Format("-{0}%", _discount));
}

void UIPromotionButton_Cannon::UpdateTimer() {
    // Until SetData supplies the function there is nothing to call, and calling an empty
    // std::function would throw.
    if (!_timeFunc) return;
    const TimeSpan left = _timeFunc();
    // Each part is padded to two digits: 3 h 7 min 5 s reads "03:07:05".
    timerText->SetText(Text::Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds()));
}

void UIPromotionButton_Cannon::PromotionClick() {
    PlayTapSound();
    if (onPromoClick) onPromoClick();
    HideMarker();
}

void UIPromotionButton_Cannon::HideMarker() {
    marker->SetActive(false);
    // WasOpened reads this same key, so the next SetData for this cannon leaves the marker off.
    Preferences::SetInt(SaveKey(), 1);
}

void UIPromotionButton_Cannon::Disable() { SetActive(false); }

std::string UIPromotionButton_Cannon::SaveKey() const {
    return std::string(CannonPromoPrefsKey) + _cannonKey.ToString();
}

bool UIPromotionButton_Cannon::WasOpened() const { return SavedRecord::ReadFlag(SaveKey()); }

void UIPromotionButton_Cannon::OnCannonAcquired(CannonKey key) {
    if (!IsPromotionRunning() && key == _cannonKey) Disable();
}

// A reset alone does not hide the button; a promotion that is still active keeps it.
void UIPromotionButton_Cannon::OnResetDaily() {
    if (!IsPromotionRunning()) Disable();
}

void UIPromotionButton_Cannon::OnShopScrolled(const std::string& sectionKey) {
    if (sectionKey == PromoSection) HideMarker();
}

// Both texts are rebuilt from the stored discount and time function, so no new SetData is needed.
void UIPromotionButton_Cannon::OnChangeLanguage() {
    UpdateSticker();
    UpdateTimer();
}

}  // namespace GameCore
