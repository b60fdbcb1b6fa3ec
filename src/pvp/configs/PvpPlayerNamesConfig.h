/*
 * Declares the row type of the names table and the asset that keeps the rows and copies the names
 * out on request.
 */
#pragma once

#include <string>
#include <vector>

#include "game/configs/SheetDataAsset.h"

namespace GameCore {

struct PlayerNamesRowData {
    static void Describe(Engine::Fields<PlayerNamesRowData>& fields);

    std::string PlayerName;
};

/// The names that bots play under, from tables/PvpPlayerNamesConfig.csv.
class PvpPlayerNamesConfig : public SheetDataAsset<PvpPlayerNamesConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PvpPlayerNamesConfig"};

    void OnLoaded() override;

    /// In row order.
    std::vector<std::string> PlayerNames() const;
    // Replaces all the rows at once without going through a sheet, so the Required check on
    // PlayerName does not apply.
    void SetCollection(std::vector<PlayerNamesRowData> rows) { _data = std::move(rows); }

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<PlayerNamesRowData> _data;
};

}  // namespace GameCore
