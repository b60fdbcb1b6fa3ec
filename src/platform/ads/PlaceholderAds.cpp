#include "platform/ads/PlaceholderAds.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "platform/Deferred.h"

using namespace Engine;

namespace Platform {

REGISTER_TYPE(PlaceholderAdCard, Component);
REGISTER_TYPE(PlaceholderAdBanner, Component);

void PlaceholderAdCard::Describe(Fields<PlaceholderAdCard>& fields) {
    fields.Required("progress", &PlaceholderAdCard::_progress)
        .Required("secondsLeft", &PlaceholderAdCard::_secondsLeft)
        .Required("rewardHint", &PlaceholderAdCard::_rewardHint)
        .Add("unrewardedPlacements", &PlaceholderAdCard::_unrewardedPlacements)
        .Add("duration", &PlaceholderAdCard::_duration)
        .Operation("Skip", &PlaceholderAdCard::Skip);
}

void PlaceholderAdCard::Play(bool isRewarded, const std::string& placement) {
    _rewardHint->SetActive(isRewarded &&
                           std::ranges::find(_unrewardedPlacements, placement) == _unrewardedPlacements.end());
    StartRoutine(CountDown());
}

Routine PlaceholderAdCard::CountDown() {
    for (float passed = 0; passed < _duration; passed += Time::UnscaledDelta()) {
        _progress->SetFillAmount(passed / _duration);
        // Rounded up: 0.5 s into a 3 s card 2.5 s are left and the label says 3. It cannot reach 0
        // inside the loop.
        _secondsLeft->SetText(Text::Number(CeilToInt(_duration - passed)));
        co_await NextFrame;
    }
    Close(true);
}

void PlaceholderAdCard::Close(bool isWatched) {
    // The first close wins: a Skip after the countdown has ended finds the flag set and raises
    // nothing.
    if (std::exchange(_isClosed, true)) return;
    StopAllRoutines();
    OnClosed.Raise(isWatched);
    // The card stays on screen until the answer that it closed has reached the game, which is in the next frame, so
    // that the game has what the ad earned by the time the card is gone.
    AnswerNextFrame([card = Ref<PlaceholderAdCard>(this)] {
        if (!card) return;
        card->GetObject()->SetActive(false);
        Destroy(card->GetObject());
    });
}

void PlaceholderAdBanner::Describe(Fields<PlaceholderAdBanner>& fields) {
    fields.Required("strip", &PlaceholderAdBanner::_strip);
}

bool PlaceholderAdBanner::IsShown() const { return _strip->GetObject()->IsActiveSelf(); }

void PlaceholderAdBanner::SetShown(bool isShown) { _strip->GetObject()->SetActive(isShown); }

Rect PlaceholderAdBanner::ScreenRect() const { return _strip->ScreenRect(); }

}  // namespace Platform
