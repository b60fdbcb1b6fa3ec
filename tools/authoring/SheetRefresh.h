#pragma once

#include <filesystem>
#include <string>

#include "authoring/GoogleSheetLoader.h"

namespace Authoring {

/// Rewrites a config table from a tab of its spreadsheet: the rows, as the loader gives them, become the table's CSV.
/// A failed or empty download leaves the table as it was, and gives false.
Utils::Task<bool> RefreshTable(GoogleSheetLoader loader, std::string sheetId, std::string subSheetId,
                               std::filesystem::path table);

/// The CSV of rows given as the loader's JSON; the header is the first row's columns. Empty for no rows.
std::string TableFromJson(const std::string& json);

}  // namespace Authoring
