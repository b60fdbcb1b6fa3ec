/*
 * Brings a table file up to date from its spreadsheet tab: the loader's JSON is turned back into
 * CSV, written to a neighbouring file and moved into place. An empty CSV stands for whatever went
 * wrong before that, be it a failed download, unreadable JSON or no rows, so RefreshTable has one
 * test to make before it touches the disk.
 */
#include "authoring/SheetRefresh.h"

#include <fstream>

#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Authoring {
namespace {

/// A cell as the tables read it: quoted when it holds a comma, a quote or a line break, unless the sheet quoted it.
std::string Cell(const std::string& value) {
    // ParseCsv leaves the sheet's quotes on, so "a, b" must pass unchanged or it would be quoted
    // twice. The length test keeps a lone quote from counting as both the opening and the closing
    // one.
    const bool quotedAlready = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (quotedAlready || value.find_first_of(",\"\n") == std::string::npos) return value;
    std::string quoted = "\"";
    // A quote inside is doubled: say "hi" becomes "say ""hi""".
    for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string TableFromJson(const std::string& json) {
    const std::optional<JSONValue> parsed = JSONValue::Parse(json);
    if (!parsed || !parsed->IsArray()) return {};
    const JSONArray rows = parsed->AsArray();
    if (rows.empty()) return {};

    std::vector<std::string> header;
    for (const auto& [column, value] : rows.front().AsObject()) header.push_back(column);
    std::string csv;
    auto addLine = [&csv](const std::vector<std::string>& cells) {
        for (size_t index = 0; index < cells.size(); index++) csv += (index ? "," : "") + Cell(cells[index]);
        csv += '\n';
    };
    addLine(header);
    for (const JSONValue& row : rows) {
        const JSONObject object = row.AsObject();
        std::vector<std::string> cells;
        // Looked up by name, so a later row may order its columns differently; a column that the
        // first row lacks is dropped.
        for (const std::string& column : header) cells.push_back(object.GetString(column));
        addLine(cells);
    }
    return csv;
}

Utils::Task<bool> RefreshTable(GoogleSheetLoader loader, std::string sheetId, std::string subSheetId,
                               std::filesystem::path table) {
    const std::string json = co_await loader.LoadSheetAsync(sheetId, subSheetId);
    const std::string csv = TableFromJson(json);
    if (csv.empty()) {
        Log::Warning("{} is left as it was", table.string());
        co_return false;
    }
    // Written beside it and moved over it, so that a failure half-way leaves the old table.
    const std::filesystem::path written = std::filesystem::path(table).concat(".new");
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file << csv;
        // The text may sit in the stream's buffer until now, so a full disk can show up only here.
        // A file that could not be opened fails this test as well.
        if (!file.flush()) {
            Log::Error("{} cannot be written", written.string());
            co_return false;
        }
    }
    // Replaces the old table in one step, the file being closed by the end of the block above. A
    // failure here throws instead of giving false.
    std::filesystem::rename(written, table);
    Log::Info("{} now has the {} rows of the sheet", table.string(), std::ranges::count(csv, '\n') - 1);
    co_return true;
}

}  // namespace Authoring
