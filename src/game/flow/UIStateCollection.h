#pragma once

#include "game/campaign/CampaignManager.h"
#include "ui/elements/UIState.h"

/// The game's named screen states, for the main layer. Each call builds a new one.
///
/// A header is set up in a state's customisation, so that closing a popup gives the screen below its header back.
/// Each group is defined in its own file of catalogue/.
namespace GameCore::UIStateCollection {

// Lobby, hangar and map

// Update and rating

/// For the cover layer.
UIStatePtr GameVersionDialog();
UIStatePtr RateUs(CampaignManager::RateUsTry rateUsTry);

// Shop and purchases

// Lobby offers

// Rewards, unlocks and dialogs

// Battle

// A mission's end

}  // namespace GameCore::UIStateCollection
