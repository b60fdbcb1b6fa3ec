/*
 * Points a tutorial slide at a live control: PointAt finds it under the main UI layer, has the
 * fader open a hole over it and draws a line to it from the slide's rectangle. FollowHole then
 * keeps the line on the hole's target without repeating the search or the fade.
 */
#include "missions/tutorial/SlidePointer.h"

#include "engine/canvas/graphics/Polyline.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/UISlideIterator.h"
#include "ui/elements/UIManager.h"

namespace GameCore::SlidePointer {

using namespace Engine;

namespace {

constexpr float LineFadeIn = 1;           ///< s of real time
constexpr float LineReachOfHole = 0.68f;  ///< of half the hole's height, from its centre

void HideHole(const Ref<UIFocus>& hole) {
    if (hole && hole->GetObject()->IsActiveSelf()) hole->HideFocus();
}

void HideLine(const Ref<Polyline>& line) {
    if (line) line->GetObject()->SetActive(false);
}

// Gives an elbow of three points: from the side edge of the source nearer the target, level to the
// target's x, then up or down to the hole.
std::vector<Vector2> LinePoints(const Ref<Polyline>& line, const Ref<RectTransform>& from,
                                const Ref<SceneObject>& target, Vector2 holeSize, Vector2 offset) {
    // On the screen, then into the line's own space.
    const Rect source = from->ScreenRect();
    // Screen pixels per local unit: a source 400 wide that covers 800 pixels gives 2. The floor of
    // 1 avoids dividing by a zero width.
    const float pixels = source.width / std::max(from->Size().x, 1.0f);
    const Vector2 aim = RectTransform::Of(target)->ScreenRect().Center() + offset * pixels;
    const float startX = aim.x < source.Center().x ? source.Min().x : source.Max().x;
    // Stops short of the centre on the side facing the source. With a hole 200 high and a scale of
    // 2 that is 200 * 0.5 * 0.68 * 2 = 136 pixels.
    const float endY = aim.y + (aim.y < source.Center().y ? 1 : -1) * holeSize.y * 0.5f * LineReachOfHole * pixels;
    const Ref<RectTransform> space = line->GetRectTransform();
    return {space->ScreenToLocal({startX, source.Center().y}), space->ScreenToLocal({aim.x, source.Center().y}),
            space->ScreenToLocal({aim.x, endY})};
}

}  // namespace

// True only when a control was found. The previous hole is hidden first, so no outcome leaves it
// on the old control.
bool PointAt(const SliderScreenData& slide, Ref<UIFocus>& hole, const Ref<Polyline>& line) {
    HideHole(hole);
    if (slide.templateName.empty()) {
        HideLine(line);
        return false;
    }
    const Ref<Transform> screen = UIManager::MainLayer()->GetTransform()->Find(slide.templateName);
    const Ref<Transform> control = screen ? screen->Find(slide.targetElementPath) : nullptr;
    if (!control) {
        // The window still explains the control, without pointing at it.
        Log::Warning("The tutorial window finds no {0}/{1}", slide.templateName, slide.targetElementPath);
        HideLine(line);
        return false;
    }
    UIManager::MainLayer()->GetElement<UIFocusFader>()->Set(
        {control->GetObject(), slide.holeSize, slide.offset, nullptr, true, true, true, true, 0}, hole, false);
    UpdateLine(line, slide.fromRect, control->GetObject(), slide.holeSize, slide.offset);
    return true;
}

void UpdateLine(const Ref<Polyline>& line, const Ref<RectTransform>& from, const Ref<SceneObject>& target,
                Vector2 holeSize, Vector2 offset) {
    if (!line) return;
    if (!from || !target) return HideLine(line);
    line->SetPoints(LinePoints(line, from, target, holeSize, offset));
    line->GetObject()->SetActive(true);
    // The tween outlives this call, so it holds its own reference rather than the caller's.
    const Ref<Polyline> drawn = line;
    // Unscaled, so the line also fades in while game time is stopped.
    TweenValue(drawn, 0.0f, 1.0f, LineFadeIn, [drawn](float alpha) { drawn->SetAlpha(alpha); }).SetUnscaled();
}

// Does nothing for a hidden line, so it cannot bring back one that PointAt has switched off.
void FollowHole(const SliderScreenData& slide, const Ref<UIFocus>& hole, const Ref<Polyline>& line) {
    if (!line || !line->GetObject()->IsActiveSelf() || !hole || !slide.fromRect) return;
    const Ref<SceneObject>& target = hole->Settings().Target;
    if (!target) return;
    std::vector<Vector2> points = LinePoints(line, slide.fromRect, target, slide.holeSize, slide.offset);
    // Points are set only when they differ, which leaves a line whose ends have not moved
    // untouched.
    if (points != line->Points()) line->SetPoints(std::move(points));
}

}  // namespace GameCore::SlidePointer
