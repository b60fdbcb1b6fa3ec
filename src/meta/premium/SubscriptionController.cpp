#include "meta/premium/SubscriptionController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"

namespace GameCore {

using namespace Engine;

namespace {

struct Period {
    std::string_view name;
    int days;
};

constexpr Period Periods[] = {{"week", 7}, {"month", 30}, {"year", 365}};

std::optional<DateTime> SavedExpiry() {
    return DateTime::Parse(Preferences::GetString(BaseSubscriptionController::finishSubscriptionDateKey));
}

}  // namespace

REGISTER_TYPE(BaseSubscriptionController, Component);

bool BaseSubscriptionController::HasSubscriptionByTime() {
    const auto expiry = SavedExpiry();
    return expiry && *expiry > DateTime::Now();
}

void BaseSubscriptionController::OnPurchaseEnableSubscription(const std::string& productId) {
    UpdateSubscriptionInfo(productId);
    RestoreEnergy();
}

void BaseSubscriptionController::RestoreEnergy() {
    Player::Resources().Add(Resource(ResourceType::EnergyCurrency, EnergyManager::Instance()->LackingEnergy()));
}

REGISTER_TYPE(SubscriptionController, BaseSubscriptionController);

std::string SubscriptionController::GetExpireDate() const {
    const auto expiry = SavedExpiry();
    return expiry ? expiry->ToString() : "";
}

void SubscriptionController::UpdateSubscriptionInfo(const std::string& productId) {
    const Period* period =
        std::ranges::find_if(Periods, [&](const Period& known) { return Text::Contains(productId, known.name); });
    if (period == std::end(Periods)) {
        Log::Error("The subscription {} names no period", productId);
        return;
    }
    const DateTime start = std::max(DateTime::Now(), SavedExpiry().value_or(DateTime()));
    Preferences::SetString(finishSubscriptionDateKey, start.AddDays(period->days).ToString());
}

}  // namespace GameCore
