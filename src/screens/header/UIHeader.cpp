/*
 * Drives the header bar: Set picks the title and buttons, and the resource items show what
 * Player::Resources() holds. A wallet change arrives in OnResourceChanged and goes on to
 * AnimateHeaderItemValue, which either writes the new amount at once or starts a CountUp routine.
 * The handles of those routines sit in _headerItemRoutines by resource type, and whoever writes a
 * counter from the wallet stops its routine first, or the next step of the count would overwrite
 * the value. The wallet and language subscriptions last from OnEnabled to OnDisabled.
 */
#include "screens/header/UIHeader.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/profile/Player.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIPremium_Header.h"
#include "screens/settings/UIGameSettings.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/sequences/Sequence.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIHeader, UIElementAnimated);

void UIHeader::Describe(Fields<UIHeader>& fields) {
    fields.Add("title", &UIHeader::title)
        .Required("headerItemsContainer", &UIHeader::headerItemsContainer)
        .Add("settingsButton", &UIHeader::settingsButton)
        .Add("closeButton", &UIHeader::closeButton)
        .Add("buttonHolder", &UIHeader::buttonHolder)
        .Add("background", &UIHeader::background)
        .Add("premiumHeader", &UIHeader::premiumHeader);
}

void UIHeader::Set(std::string titleText, std::function<void()> closeAction) {
    onClose = std::move(closeAction);
    SetItemsContainerPosition(Alignment::MiddleRight);
    // One of the two buttons shows at a time: close when there is a close action, settings when
    // there is none.
    if (settingsButton) settingsButton->GetObject()->SetActive(!onClose);
    if (closeButton) closeButton->GetObject()->SetActive(static_cast<bool>(onClose));
    if (buttonHolder) buttonHolder->SetActive(true);
    if (background) background->GetObject()->SetActive(true);
    // This refreshes the main layer's header, whichever instance Set was called on.
    UpdateView();
    // An empty term tells OnChangeLanguage to leave the literal title alone. For a translated
    // title, SetTitleTerm has to come after Set, since Set drops the term.
    _titleTerm.clear();
    if (title) title->SetText(std::move(titleText));
}

void UIHeader::SetTitleTerm(std::string term) {
    _titleTerm = std::move(term);
    if (title) title->SetTerm(_titleTerm);
}

void UIHeader::OnChangeLanguage() {
    if (title && !_titleTerm.empty()) title->SetTerm(_titleTerm);
    // In the middle of a count-up, Value() is the interim amount, so this rewrite does not jump to
    // the final one.
    for (const auto& item : HeaderItems()) item->SetValue(item->Value());
}

void UIHeader::SetItemsContainerPosition(Alignment anchor) {
    // The shop buttons are available only while the items stand at the middle right; any other
    // anchor turns them off.
    SetActiveBtnItems(anchor == Alignment::MiddleRight);
    const Vector2 point = ToPoint(anchor);
    // Both anchors and the pivot share one point and the offset is zero, so the container sits
    // flush against that point of its parent.
    headerItemsContainer->SetAnchors(point, point);
    headerItemsContainer->SetPivot(point);
    headerItemsContainer->SetAnchoredPosition({});
}

void UIHeader::SetActiveBtnItems(bool isButtonAvailable) {
    for (const auto& item : HeaderItems()) {
        // Items without a shop button give a null pointer here and are passed over.
        if (auto* withButton = dynamic_cast<IHeaderItemWithShopBtn*>(item.Get())) {
            withButton->SetActiveShopButton(isButtonAvailable);
        }
    }
    // The premium display is not a UIHeaderItem, so the loop above does not reach it.
    if (premiumHeader) premiumHeader->SetActiveShopButton(isButtonAvailable);
}

void UIHeader::SetShownHeaderItems(const std::vector<ResourceType>& resourcesToShow) {
    // Types missing from the list are hidden, so an empty list hides every item.
    for (const auto& item : HeaderItems())
        item->ShowHide(std::ranges::find(resourcesToShow, item->Type()) != resourcesToShow.end());
}

void UIHeader::SetResourcePack(const ResourcePack& pack) {
    for (const auto& item : HeaderItems()) {
        StopCountUp(item->Type());
        item->SetValue(pack.Amount(item->Type()));
    }
}

void UIHeader::UpdateView() { UIManager::MainLayer()->GetElement<UIHeader>()->SetResourcePack(Player::Resources()); }

void UIHeader::SubtractItemPackFromView(const ResourcePack& rewardPack) {
    ResourcePack shown = Player::Resources();
    // With 500 in the wallet and a reward of 120 the counter shows 380. A later
    // AnimateHeaderItemValue starts from that 380 and counts up to the wallet's 500.
    shown.Subtract(rewardPack);
    SetResourcePack(shown);
}

Ref<UIHeaderItem> UIHeader::GetHeaderItem(ResourceType type) {
    Ref<UIHeaderItem> found;
    // The search goes on after a match, because only a full pass can reveal a second item of the
    // same type.
    for (const auto& item : HeaderItems()) {
        if (item->Type() != type) continue;
        if (found) throw std::logic_error("The header has two items of " + Text::ToString(type));
        found = item;
    }
    if (!found) throw std::logic_error("The header has no item of " + Text::ToString(type));
    return found;
}

void UIHeader::AnimateHeaderItemValue(ResourceType type, int64_t delta, float duration) {
    const Ref<UIHeaderItem> item = GetHeaderItem(type);
    // The count starts from the number on screen, not from finish - delta. A count-up cut short
    // leaves its interim amount in the item, and the next one carries on from there.
    const int64_t start = item->Value();
    const int64_t finish = Player::Resources().Amount(type);
    StopCountUp(type);
    // The delta only decides whether to animate. A gain of 1, a loss or a header that is not
    // active in the scene gets the final amount at once.
    if (delta < 2 || !GetObject()->IsActiveInHierarchy()) {
        item->SetValue(finish);
        return;
    }
    _headerItemRoutines[type] = StartRoutine(CountUp(type, start, finish, duration));
}

void UIHeader::StopResourcePackAnims(const ResourcePack& pack) {
    // The items keep the amount they had reached; no final value is written here.
    for (const Resource& resource : pack) StopCountUp(resource.Key());
}

void UIHeader::HideButton() {
    if (buttonHolder) buttonHolder->SetActive(false);
}

void UIHeader::HideBackground() {
    if (background) background->GetObject()->SetActive(false);
}

void UIHeader::OnClose() {
    PlayInterfaceSound("CloseWindow");
    if (onClose) onClose();
}

void UIHeader::OnSettings() { OpenGameSettings(); }

void UIHeader::OnEnabled() {
    UIElementAnimated::OnEnabled();
    Player::Resources().OnChanged.Subscribe(this, &UIHeader::OnResourceChanged);
    Loc::OnChangeLanguage->Subscribe(this, &UIHeader::OnChangeLanguage);
    if (closeButton) closeButton->SetClickAction([this] { OnClose(); }, false);
    if (settingsButton) settingsButton->SetClickAction([this] { OnSettings(); }, false);
}

void UIHeader::OnDisabled() {
    UIElementAnimated::OnDisabled();
    Player::Resources().OnChanged.Unsubscribe(this, &UIHeader::OnResourceChanged);
    Loc::OnChangeLanguage->Unsubscribe(this, &UIHeader::OnChangeLanguage);
    for (auto& [type, routine] : _headerItemRoutines) routine.Stop();
    _headerItemRoutines.clear();
}

const std::vector<Ref<UIHeaderItem>>& UIHeader::HeaderItems() {
    // The flag, rather than an empty list, marks the search as done, so a header without items is
    // not searched again. Hidden items are included because SetShownHeaderItems may have to show
    // them later. Items added after the first call are not picked up.
    if (!_itemsFound) {
        _headerItems = GetAllInChildren<UIHeaderItem>(Inactive::Include);
        _itemsFound = true;
    }
    return _headerItems;
}

void UIHeader::OnResourceChanged(ResourceType type, int64_t delta) {
    AnimateHeaderItemValue(type, delta, CountUpDuration);
}

void UIHeader::StopCountUp(ResourceType type) {
    if (const auto found = _headerItemRoutines.find(type); found != _headerItemRoutines.end()) {
        found->second.Stop();
        _headerItemRoutines.erase(found);
    }
}

Routine UIHeader::CountUp(ResourceType type, int64_t start, int64_t finish, float duration) {
    const Ref<UIHeaderItem> item = GetHeaderItem(type);
    // The lambda can capture by reference because the item and the parameters live in the
    // coroutine frame for as long as the tween is awaited.
    co_await Sq_Tween(
        duration,
        [&](float progress) {
            // From 380 to 500 at progress 0.5 this gives 380 + 60 = 440. The product is taken in
            // double, as a float cannot hold every whole number above 16,777,216, and the cast
            // drops the fraction.
            item->SetValue(start + static_cast<int64_t>(static_cast<double>(finish - start) * progress));
        },
        true);
    // A count that runs to its end removes its own entry; one that is cut short is removed by
    // StopCountUp or OnDisabled.
    _headerItemRoutines.erase(type);
}

}  // namespace GameCore
