/*
 * Loads a table of names into rows and hands the names out as plain strings.
 */
#include "pvp/configs/PvpPlayerNamesConfig.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpPlayerNamesConfig, DataAsset);
REGISTER_SHEET(PvpPlayerNamesConfig);

void PlayerNamesRowData::Describe(Fields<PlayerNamesRowData>& fields) {
    fields.Required("PlayerName", &PlayerNamesRowData::PlayerName);
}

void PvpPlayerNamesConfig::OnLoaded() {
    // A failed load is logged and does not throw, so a caller of PlayerNames must be ready for an
    // empty list.
    if (!LoadSheet(ResourcePath.Path)) Log::Error("PvpPlayerNamesConfig: the names table is missing");
}

void PvpPlayerNamesConfig::SetSheet(const Sheet& sheet) { _data = ReadRows<PlayerNamesRowData>(sheet); }

std::vector<std::string> PvpPlayerNamesConfig::PlayerNames() const {
    std::vector<std::string> names;
    for (const PlayerNamesRowData& row : _data) names.push_back(row.PlayerName);
    return names;
}

}  // namespace GameCore
