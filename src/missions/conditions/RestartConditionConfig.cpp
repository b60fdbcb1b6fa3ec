/*
 * Picks the second chance that belongs to a lost condition and prepares the text for a restored
 * battle. Each kind of offer recognises its condition by type, and the config asks all its entries
 * and insists on exactly one match. The offers keep localisation terms, which are looked up on
 * each call.
 */
#include "missions/conditions/RestartConditionConfig.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "game/configs/ColorCollection.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/conditions/KillConditions.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

void RestartConditionData::Describe(Fields<RestartConditionData>& fields) {
    fields.Add("isActive", &RestartConditionData::isActive)
        .Add("costData", &RestartConditionData::costData)
        .Add("title", &RestartConditionData::title)
        .Add("subTitle", &RestartConditionData::subTitle)
        .Add("buttonText", &RestartConditionData::buttonText)
        .Add("restoredText", &RestartConditionData::restoredText);
}

std::string RestartConditionData::Title() const { return Loc::Localized(title); }
std::string RestartConditionData::SubTitle() const { return Loc::Localized(subTitle); }
std::string RestartConditionData::ButtonText() const { return Loc::Localized(buttonText); }
std::string RestartConditionData::RestoredText() const { return Loc::Localized(restoredText); }

REGISTER_TYPE(RestartWhenAmmoIsEmpty, RestartConditionData);
REGISTER_TYPE(RestartWhenCannonIsDestroyed, RestartConditionData);
REGISTER_TYPE(RestartWhenBaseIsDestroyed, RestartConditionData);

// The cast also accepts classes derived from IsAmmoEmpty, so a new subclass gets this offer
// without a change here.
bool RestartWhenAmmoIsEmpty::Answers(const Condition& condition) const {
    return dynamic_cast<const IsAmmoEmpty*>(&condition) != nullptr;
}

bool RestartWhenCannonIsDestroyed::Answers(const Condition& condition) const {
    return dynamic_cast<const IsPlayerKilled*>(&condition) != nullptr;
}

// Asks for IsBaseDestroyed and not for its base class: a plain IsKilled does not get this offer.
bool RestartWhenBaseIsDestroyed::Answers(const Condition& condition) const {
    return dynamic_cast<const IsBaseDestroyed*>(&condition) != nullptr;
}

REGISTER_TYPE(RestartConditionConfig, DataAsset);

void RestartConditionConfig::Describe(Fields<RestartConditionConfig>& fields) {
    fields.Required("restartConditionDatas", &RestartConditionConfig::restartConditionDatas);
}

std::shared_ptr<const RestartConditionData> RestartConditionConfig::GetRestartCondition(
    const Ref<Condition>& condition) const {
    // Has to come first, since the test below dereferences the condition.
    if (!condition) throw std::logic_error("A second chance without a condition is not implemented");
    // Entries are dereferenced unchecked, so the list must hold no null.
    const auto answers = [&](const auto& data) { return data->Answers(*condition); };
    // Counting the matches catches a missing offer and a duplicate alike. With one entry of each
    // kind above, IsPlayerKilled gives 1 and passes, while IsTimeOver gives 0 and throws. An entry
    // that is switched off still counts as a match, and IsActive() throws in the same cases
    // because it goes through here.
    if (const auto count = std::ranges::count_if(restartConditionDatas, answers); count != 1) {
        throw std::logic_error(fmt::format("{} has {} second chances instead of one", condition->TypeName(), count));
    }
    // The count was 1, so the search cannot come back empty.
    return *std::ranges::find_if(restartConditionDatas, answers);
}

std::string RestartConditionConfig::RestoreTextColor() {
    // The tag is not closed here or in RestoreTextPreset, so the colour holds for whatever follows
    // it in the string.
    return fmt::format("<color=#{}>", ToHexRgb(ConfigsProvider::GetConfig<ColorCollection>()->PositiveMessageColor()));
}

std::pair<std::string, FontMaterial> RestartConditionConfig::RestoreTextPreset(const std::string& text) {
    return {RestoreTextColor() + text, ConfigsProvider::GetConfig<ColorCollection>()->TextMaterials().GreenShadow()};
}

}  // namespace GameCore
