/*
 * Fetches a spreadsheet tab as CSV and rewrites it as JSON in one chain: LoadSheetAsync builds the
 * address, Load waits for the download, and the reply's body goes through ParseCsv and then
 * ConvertToJson. Calls share nothing but the service address, which they only read. Cell texts
 * keep the quotes that the CSV put around them, and lose just outer blanks, carriage returns and
 * the quotes of decimal numbers.
 */
#include "authoring/GoogleSheetLoader.h"

#include <regex>
#include <stdexcept>

#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

using namespace Engine;

namespace Authoring {
namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

// Gives at least one part, even for an empty text, and an empty last one after a closing
// separator: "a,b," makes three. A CSV that ends in a line break therefore has an empty last line,
// which ParseCsv leaves out.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

/// Splits at the commas that stand outside double quotes: those with an even number of quotes after them.
std::vector<std::string> SplitOutsideQuotes(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    // In a,"1,5",b the count starts at 2, so the first comma splits. It is 1 at the comma inside
    // the quotes, which stays, and 0 at the last comma, which splits again.
    int quotesAfter = static_cast<int>(std::ranges::count(line, '"'));
    for (size_t at = 0; at < line.size(); at++) {
        if (line[at] == '"') quotesAfter--;
        if (line[at] == ',' && quotesAfter % 2 == 0) {
            fields.emplace_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

// Makes 1.5 of "1,5", quotes included. A field without such a number comes back unchanged.
std::string WithDecimalPoints(const std::string& field) {
    static const std::regex quotedDecimal(R"re("(\d+),(\d+)")re");
    return std::regex_replace(field, quotedDecimal, "$1.$2");
}

}  // namespace

GoogleSheetLoader::GoogleSheetLoader(std::string serviceAddress) : _serviceAddress(std::move(serviceAddress)) {}

std::string GoogleSheetLoader::ExportAddress(const std::string& sheetId, const std::string& subSheetId) const {
    return _serviceAddress + "/spreadsheets/d/" + sheetId + "/export?format=csv&gid=" + subSheetId;
}

Utils::Task<std::string> GoogleSheetLoader::LoadSheetAsync(std::string sheetId, std::string subSheetId) const {
    // Built before the ids are moved away. This method is no coroutine itself: Load is static and
    // takes all it needs by value, so the task does not lean on the loader while it waits.
    std::string address = ExportAddress(sheetId, subSheetId);
    return Load(std::move(sheetId), std::move(subSheetId), std::move(address));
}

Utils::Task<std::string> GoogleSheetLoader::Load(std::string sheetId, std::string subSheetId, std::string address) {
    if (sheetId.empty() || subSheetId.empty()) throw std::invalid_argument("Sheet id or subSheet id is empty or null");
    const std::optional<std::string> csv = co_await DownloadCsvDataAsync(std::move(address));
    // A body that holds just a header passes this test and ends as an empty array, without the
    // warning.
    if (!csv || csv->empty()) {
        Log::Warning("Table is empty or wasn't able to download");
        co_return std::string();
    }
    co_return ConvertToJson(ParseCsv(*csv));
}

Utils::Task<std::optional<std::string>> GoogleSheetLoader::DownloadCsvDataAsync(std::string url) {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(std::move(url));
    co_await request->Send();
    if (!request->IsSuccess()) {
        Log::Error("{}", request->Error());
        co_return std::nullopt;
    }
    co_return request->Text();
}

std::vector<GoogleSheetLoader::Row> GoogleSheetLoader::ParseCsv(const std::string& csvData) {
    const std::vector<std::string> lines = SplitAt(csvData, '\n');
    if (lines.size() < 2) return {};
    std::vector<std::string> header = SplitAt(lines[0], ',');
    // Also takes the carriage return off the last name when the lines end in "\r\n".
    for (std::string& column : header) column = Trim(column);

    std::vector<Row> rows;
    for (size_t index = 1; index < lines.size(); index++) {
        std::string line = Trim(lines[index]);
        std::erase(line, '\r');
        std::vector<std::string> fields = SplitOutsideQuotes(line);
        // Empty cells count as fields, since trimming the line leaves its commas: "7,," fits a
        // header of three columns.
        if (fields.size() != header.size()) continue;
        if (std::ranges::all_of(fields, [](const std::string& field) { return Trim(field).empty(); })) continue;

        Row row;
        for (size_t column = 0; column < header.size(); column++) {
            std::string value = WithDecimalPoints(Trim(fields[column]));
            // A later column of the same name wins.
            const auto same = std::ranges::find(row, header[column], &Row::value_type::first);
            // The name keeps its first place in the row and just the value changes: id,name,id
            // over 1,a,2 gives id 2, then name a.
            if (same != row.end()) {
                same->second = std::move(value);
            } else {
                row.emplace_back(header[column], std::move(value));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string GoogleSheetLoader::ConvertToJson(const std::vector<Row>& rows) {
    JSONArray array;
    for (const Row& row : rows) {
        JSONObject object;
        // Numbers go in as text too, which is how TableFromJson reads them back.
        for (const auto& [column, value] : row) object.Add(column, value);
        array.emplace_back(std::move(object));
    }
    return JSONValue(std::move(array)).ToIndentedString();
}

}  // namespace Authoring
