/*
 * Plays one tweener in two directions to show or hide an icon. Show and Hide both go through Play,
 * which animates or jumps straight to an end, where progress 1 is shown and 0 is hidden.
 */
#include "battle/cannon/hud/conditions/RepairingIco.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(RepairingIco, Component);

void RepairingIco::Describe(Fields<RepairingIco>& fields) {
    fields.Add("tweener", &RepairingIco::tweener).Add("repairingIcoRect", &RepairingIco::_repairingIcoRect);
}

void RepairingIco::Show(bool animate, std::function<void()> onComplete) { Play(true, animate, std::move(onComplete)); }

void RepairingIco::Hide(bool animate, std::function<void()> onComplete) { Play(false, animate, std::move(onComplete)); }

void RepairingIco::Play(bool forwards, bool animate, std::function<void()> onComplete) {
    if (!tweener) {
        if (onComplete) onComplete();
        return;
    }
    if (!animate) {
        // Stopped first, so that a running animation does not move the icon on from the progress
        // set next.
        tweener->Stop();
        tweener->SetProgress(forwards ? 1 : 0);
        return;
    }
    tweener->SetOnFinish(this, [onComplete = std::move(onComplete)] {
        // Calling an empty std::function throws, and the callback is optional.
        if (onComplete) onComplete();
    });
    if (forwards) {
        tweener->Play(true, 0);
    } else {
        tweener->PlayReverse(true, 1);
    }
}

}  // namespace GameCore
