/*
 * Prepares a shop section for its cards, limits the width of the text line above it, and keeps a
 * timer label up to date. A section is emptied and given its key before cards are put in its
 * holder. The text line fits itself once at each enabling, whereas the timer writes its label
 * every frame from whichever source it was given.
 */
#include "shop/widgets/UIShopSection.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/extensions/TransformExtensions.h"
#include "toolkit/timers/ToolsTimer.h"

using namespace Engine;

namespace Template::Shop::Impl::UI {

REGISTER_TYPE(UIShopSection, Component);
REGISTER_TYPE(ShopTopLine, Component);
REGISTER_TYPE(UIShopTimer, Component);

void UIShopSection::Describe(Fields<UIShopSection>& fields) {
    fields.Add("key", &UIShopSection::_key)
        .Required("contentHolder", &UIShopSection::_contentHolder)
        .Add("topLineTemplate", &UIShopSection::topLineTemplate);
}

Ref<UIShopSection> UIShopSection::Set(std::string sectionKey, bool showTopLine) {
    _key = std::move(sectionKey);
    Tools::TransformExtensions::DestroyChildren(_contentHolder);
    // The line is made under the section itself, not under the holder that was just emptied for
    // cards.
    if (showTopLine && topLineTemplate) Instantiate(topLineTemplate, GetTransform());
    return Ref(this);
}

Ref<RectTransform> UIShopSection::GetRectTransform() const { return RectTransform::Of(GetObject()); }

void ShopTopLine::Describe(Fields<ShopTopLine>& fields) {
    fields.Required("textContentSizeFitter", &ShopTopLine::textContentSizeFitter)
        .Required("textRect", &ShopTopLine::textRect)
        .Add("textMaxSize", &ShopTopLine::textMaxSize);
}

void ShopTopLine::OnEnabled() {
    // The previous fit left the fitter off, so it has to come on again to measure the present
    // text.
    textContentSizeFitter->SetEnabled(true);
    StartRoutine(FitOnce());
}

Routine ShopTopLine::FitOnce() {
    // The fitter needs the frame to give the rectangle its natural width. It goes off before the
    // limit is applied, or it would set the width back. With a limit of 900, a text 1200 wide is
    // cut to 900 and one of 600 stays 600.
    co_await EndOfFrame;
    textContentSizeFitter->SetEnabled(false);
    if (textRect->Size().x > static_cast<float>(textMaxSize)) textRect->SetSize(AxisX, static_cast<float>(textMaxSize));
}

void UIShopTimer::Describe(Fields<UIShopTimer>& fields) { fields.Add("timerText", &UIShopTimer::_timerText); }

void UIShopTimer::Set(Ref<Tools::ITimer> timer, std::function<std::string(float)> formatTimeSecText) {
    _timer = std::move(timer);
    _formatTimeSecText = std::move(formatTimeSecText);
}

void UIShopTimer::Set(std::function<std::string()> remainingTimeTextFunc) {
    _remainingTimeTextFunc = std::move(remainingTimeTextFunc);
}

void UIShopTimer::OnFrame() {
    // A timer takes precedence over the text function, so the function shows only while no timer
    // is set. A timer without a format gives an empty label.
    if (_timer && _timerText) {
        _timerText->SetText(_formatTimeSecText ? _formatTimeSecText(_timer->TimeLeftSec()) : std::string());
    } else if (_remainingTimeTextFunc && _timerText) {
        _timerText->SetText(_remainingTimeTextFunc());
    }
}

}  // namespace Template::Shop::Impl::UI
