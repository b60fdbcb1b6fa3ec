#include "missions/tutorial/UISlideIterator.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Shapes.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "screens/widgets/looks/Selectable.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float LineFadeIn = 1;           ///< s of real time
constexpr float LineReachOfHole = 0.68f;  ///< of half the hole's height, from its centre

}  // namespace

void SliderScreenData::Describe(Fields<SliderScreenData>& fields) {
    fields.Required("screen", &SliderScreenData::screen)
        .Add("fromRect", &SliderScreenData::fromRect)
        .Add("templateName", &SliderScreenData::templateName)
        .Add("targetElementPath", &SliderScreenData::targetElementPath)
        .Add("holeSize", &SliderScreenData::holeSize)
        .Add("offset", &SliderScreenData::offset);
}

REGISTER_TYPE(UISlideIterator, UIElement);

void UISlideIterator::Describe(Fields<UISlideIterator>& fields) {
    fields.Required("dotLayout", &UISlideIterator::dotLayout)
        .Required("dotTemplate", &UISlideIterator::dotTemplate)
        .Add("screenButton", &UISlideIterator::screenButton)
        .Required("mainButton", &UISlideIterator::mainButton)
        .Add("line", &UISlideIterator::line)
        .Add("screens", &UISlideIterator::screens)
        .Add("delayClickTimer", &UISlideIterator::delayClickTimer)
        .Add("backgroundAlpha", &UISlideIterator::backgroundAlpha);
}

Ref<UIFocusFader> UISlideIterator::Fader() { return UIManager::MainLayer()->GetElement<UIFocusFader>(); }

void UISlideIterator::OnEnabled() {
    UIElement::OnEnabled();
    dotTemplate->GetObject()->SetActive(false);
    _currentIndex = 0;
    SetDots();
    SetScreen(0);
    delayClickTimer.Run();
}

void UISlideIterator::OnDisabled() {
    mainButton->SetClickAction(nullptr, false);
    if (screenButton) screenButton->RemoveAllListeners();
    UIElement::OnDisabled();
}

void UISlideIterator::SetDots() {
    dotPool.Clear();
    for (size_t index = 0; index < screens.size(); ++index) {
        dotPool.Add(dotTemplate, dotLayout)->GetObject()->SetActive(true);
    }
}

void UISlideIterator::SetScreen(int index) {
    for (int dot = 0; dot < dotPool.Count(); ++dot) {
        dot == index ? dotPool[dot]->Select() : dotPool[dot]->Deselect();
    }
    for (int slide = 0; slide < std::ssize(screens); ++slide) screens[slide].screen->SetActive(slide == index);
    if (screens.empty()) return;
    const bool isLast = index >= std::ssize(screens) - 1;
    UpdateFocus(screens[std::min<size_t>(index, screens.size() - 1)]);
    mainButton->SetText(Loc::Localized(isLast ? "UI/GotIt" : "UI/Next"));
    mainButton->SetViewPreset(isLast ? ButtonViewPreset::orange : ButtonViewPreset::green);
    std::function<void()> action = isLast ? std::function<void()>([this, index] { Close(index); })
                                          : std::function<void()>([this, index] { Next(index); });
    mainButton->SetClickAction(action, false);
    if (screenButton) {
        screenButton->RemoveAllListeners();
        screenButton->OnClick.Subscribe(this, action);
    }
}

void UISlideIterator::Next(int index) {
    if (!delayClickTimer.IsComplete()) return;
    delayClickTimer.Run();
    PlayTapSound();
    _currentIndex++;
    SetScreen(_currentIndex);
    GameMetricsTutorial::SendFirstTutorialEvent(index);
}

void UISlideIterator::Close(int index) {
    GameMetricsTutorial::SendFirstTutorialEvent(index);
    if (!delayClickTimer.IsComplete()) return;
    PlayInterfaceSound("CloseWindow");
    UIManager::MainLayer()->CloseTopState();
    if (onComplete) onComplete();
}

void UISlideIterator::HideHole() {
    if (_uiFocus && _uiFocus->GetObject()->IsActiveSelf()) _uiFocus->HideFocus();
}

void UISlideIterator::UpdateFocus(const SliderScreenData& slide) {
    HideHole();
    if (slide.templateName.empty()) {
        if (line) line->GetObject()->SetActive(false);
        return;
    }
    const Ref<Transform> screen = UIManager::MainLayer()->GetTransform()->Find(slide.templateName);
    const Ref<Transform> control = screen ? screen->Find(slide.targetElementPath) : nullptr;
    if (!control) {
        // The slide still explains the control, without pointing at it.
        Log::Warning("The intro slide finds no {0}/{1}", slide.templateName, slide.targetElementPath);
        if (line) line->GetObject()->SetActive(false);
        return;
    }
    const Ref<UIFocusFader> fader = Fader();
    fader->Set({control->GetObject(), slide.holeSize, slide.offset, nullptr, true, true, true, true, 0}, _uiFocus,
               false);
    fader->SetBackgroundAlpha(backgroundAlpha);
    UpdateLine(slide.fromRect, control->GetObject(), slide.holeSize, slide.offset);
}

void UISlideIterator::UpdateLine(const Ref<RectTransform>& from, const Ref<SceneObject>& target, Vector2 size,
                                 Vector2 offsetBy) {
    if (!line) return;
    if (!from || !target) {
        line->GetObject()->SetActive(false);
        return;
    }
    // On the screen, then into the line's own space.
    const Rect source = from->ScreenRect();
    const float pixels = source.width / std::max(from->Size().x, 1.0f);
    const Vector2 aim = RectTransform::Of(target)->ScreenRect().Center() + offsetBy * pixels;
    const float startX = aim.x < source.Center().x ? source.Min().x : source.Max().x;
    const float endY = aim.y + (aim.y < source.Center().y ? 1 : -1) * size.y * 0.5f * LineReachOfHole * pixels;
    const Ref<RectTransform> space = line->GetRectTransform();
    line->SetPoints({space->ScreenToLocal({startX, source.Center().y}),
                     space->ScreenToLocal({aim.x, source.Center().y}), space->ScreenToLocal({aim.x, endY})});
    line->GetObject()->SetActive(true);
    const Ref<Polyline> drawn = line;
    TweenValue(drawn, 0.0f, 1.0f, LineFadeIn, [drawn](float alpha) { drawn->SetAlpha(alpha); }).SetUnscaled();
}

}  // namespace GameCore
