#pragma once

#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/scene/SceneObject.h"

namespace Testing {

/// Whether an object covers this rectangle of the screen, to a hundredth of a pixel.
inline testing::AssertionResult LiesAt(const Engine::Ref<Engine::SceneMember>& object, Engine::Rect expected) {
    const Engine::Rect rect = Engine::RectTransform::Of(object)->ScreenRect();
    const float error = Engine::Distance(rect.Min(), expected.Min()) + Engine::Distance(rect.Max(), expected.Max());
    if (error < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it lies at {}, {}, {} x {}", rect.x, rect.y, rect.width,
                                                      rect.height);
}

/// Where the letters of a one-line label centred in its rectangle lie on the screen, at the scale it is drawn.
inline Engine::Rect LettersRect(const Engine::Ref<Engine::Transform>& caption) {
    const Engine::Ref<Engine::RectTransform> rect = Engine::RectTransform::Of(caption);
    const Engine::Rect line = rect->ScreenRect();
    const float scale = line.width / rect->Size().x;
    const float letters = caption->GetObject()->Get<Engine::Label>()->PreferredWidth() * scale;
    return {line.Center().x - letters / 2, line.y, letters, line.height};
}

/// Whether an old price is shown with its stroke through it, from end to end.
inline testing::AssertionResult CrossedOut(const Engine::Ref<Engine::Transform>& price) {
    if (!price || !price->GetObject()->IsActiveInHierarchy()) return testing::AssertionFailure() << "no old price";
    const Engine::Ref<Engine::Transform> strike = price->Find("Strike");
    if (!strike || !strike->GetObject()->IsActiveInHierarchy())
        return testing::AssertionFailure() << "the old price has no stroke";
    const Engine::Rect number = Engine::RectTransform::Of(price)->ScreenRect();
    const Engine::Rect line = Engine::RectTransform::Of(strike)->ScreenRect();
    if (number.Contains(line.Center()) && line.width >= number.width) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format(
               "the stroke at {}, {}, {} x {} does not cross the old price at {}, {}, {} x {}", line.x, line.y,
               line.width, line.height, number.x, number.y, number.width, number.height);
}

/// Whether a button's old price and its stroke lie on the button, clear of the letters of the price that it
/// charges now.
inline testing::AssertionResult OnItsButtonBesideThePrice(const Engine::Ref<Engine::Transform>& button,
                                                          std::string_view oldPrice) {
    const Engine::Rect face = Engine::RectTransform::Of(button)->ScreenRect();
    const Engine::Rect letters = LettersRect(button->Find("Caption"));
    for (const Engine::Ref<Engine::Transform>& part :
         {button->Find(oldPrice), button->Find(oldPrice)->Find("Strike")}) {
        const Engine::Rect rect = Engine::RectTransform::Of(part)->ScreenRect();
        if (rect.Overlaps(letters))
            return testing::AssertionFailure() << part->GetObject()->Name() << " over the price";
        if (face.Intersection(rect) != rect)
            return testing::AssertionFailure() << part->GetObject()->Name() << " off the button";
    }
    return testing::AssertionSuccess();
}

}  // namespace Testing
