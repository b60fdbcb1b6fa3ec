#pragma once

#include "toolkit/singletons/GameSingleton.h"
#include "ui/bubbles/UIBubble.h"

namespace GameCore {

/// Shows short hints in speech balloons, over everything on the cover layer.
///
///     BubbleSettings hint(RectTransformBubbleTarget(_button, RectTransformBubbleTarget::RectSide::Top));
///     hint.text = Loc::Get("Bubbles/AdvertisementNotAvailable");
///     Bubble::Set(hint);
class Bubble : public GameSingleton<Bubble> {
public:
    static void Describe(Engine::Fields<Bubble>& fields);

    /// The result is the caller's to add lines to, until it raises `OnHide`.
    static Engine::Ref<UIBubble> Set(const BubbleSettings& settings);
    static void ClearAll();

private:
    Engine::Ref<UIBubble> _bubbleTemplate;
    DunmarTools::SimplePool<UIBubble> pool;
};

}  // namespace GameCore
