/*
 * Takes a star rating, reports and stores it, and opens the store page for a high one. Rate ends
 * in Close, which does the saving, so a rating and a plain dismissal leave by the same path.
 * RequestInAppReview is a separate route through the platform's review service and touches neither
 * the rating nor its stored value.
 */
#include "services/analytics/version/UIRateUs.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "platform/AppReview.h"
#include "platform/UrlOpener.h"
#include "services/analytics/GameMetrics.h"
#include "toolkit/tasks/Task.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Platform::IAppReview;

namespace GameCore::UI::RateUs {
namespace {

constexpr std::string_view RatingKey = "RateUs";
constexpr int FewestStarsForTheStore = 4;

using ReviewError = std::optional<std::string>;

// Turns a callback step into one that can be awaited. An empty error means success, so readiness
// is asked of the context and not read from the value.
Utils::Task<ReviewError> RunReviewStep(void (IAppReview::*step)(IAppReview::OnDone)) {
    const Utils::TaskContext<ReviewError> answer;
    (IAppReview::Current().*step)([answer](ReviewError error) { answer.SetResult(std::move(error)); });
    co_await Until([&] { return answer.IsResultReady(); });
    co_return answer.Result();
}

}  // namespace

REGISTER_TYPE(UIRateUs, UIElement);

void UIRateUs::Describe(Fields<UIRateUs>& fields) {
    fields.Required("thanksPanel", &UIRateUs::thanksPanel)
        .Operation("Rate", &UIRateUs::Rate)
        .Operation("Close", &UIRateUs::Close)
        .Operation("Thanks", &UIRateUs::Thanks);
}

void UIRateUs::OnEnabled() {
    // Without this, closing a later showing unrated would save the stars of the one before.
    rate = 0;
    GameMetricsTutorial::SendRateGameEvent();
}

void UIRateUs::OnDisabled() { thanksPanel->SetActive(false); }

void UIRateUs::Rate(int stars) {
    PlayTapSound();
    rate = stars;
    GameMetrics::SendRateUs(RateUsTry, rate);
    // 4 and 5 stars open the store; with 3 or fewer the rating is only reported and saved.
    if (rate >= FewestStarsForTheStore) Platform::OpenUrl(StoreURL);
    Close();
}

void UIRateUs::Close() {
    Preferences::SetInt(RatingKey, rate);
    Preferences::KeepThisFrame();
    PlayInterfaceSound("CloseWindow");
    UIManager::MainLayer()->CloseTopState();
}

void UIRateUs::Thanks() { thanksPanel->SetActive(true); }

Routine UIRateUs::RequestInAppReview() {
    if (const auto error = co_await RunReviewStep(&IAppReview::RequestReviewFlow)) {
        co_return Log::Error("Rate request error: " + *error);
    }
    // Launched only after the request has succeeded; an error in either step ends the routine
    // without the thanks.
    if (const auto error = co_await RunReviewStep(&IAppReview::LaunchReviewFlow)) {
        co_return Log::Error("Rate launch error: " + *error);
    }
    Thanks();
}

}  // namespace GameCore::UI::RateUs
