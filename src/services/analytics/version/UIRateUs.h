#pragma once

#include "game/campaign/CampaignManager.h"
#include "ui/elements/UIElement.h"

namespace GameCore::UI::RateUs {

/// Asks for one to five stars, and sends a pleased player on to the store.
class UIRateUs : public UIElement {
public:
    static constexpr const char* StoreURL = "market://details?id=com.quorra.ironhowl.ii";

    static void Describe(Engine::Fields<UIRateUs>& fields);

    void Rate(int stars);
    /// Saves the stars, 0 for none, from which the campaign decides whether to ask again.
    void Close();
    void Thanks();

    /// Shows the store's own rating sheet, and then the thanks.
    Engine::Routine RequestInAppReview();

    /// Set by the state that shows it.
    CampaignManager::RateUsTry RateUsTry = CampaignManager::RateUsTry::DontShow;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Engine::Ref<Engine::SceneObject> thanksPanel;
    int rate = 0;
};

}  // namespace GameCore::UI::RateUs
