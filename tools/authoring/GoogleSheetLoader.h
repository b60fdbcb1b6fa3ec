#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/tasks/Task.h"

namespace Authoring {

/// Downloads one tab of an online spreadsheet through its CSV export and turns it into an indented JSON array of
/// row objects, for the config tables that are kept in a spreadsheet.
class GoogleSheetLoader {
public:
    /// Column names and cell texts, in the order of the header.
    using Row = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* DefaultService = "https://docs.google.com";

    /// Where the spreadsheet service answers; the document address goes after it.
    explicit GoogleSheetLoader(std::string serviceAddress = DefaultService);

    /// The tab's rows as JSON; the empty text, with a warning, when the download failed or gave nothing. Fails with
    /// "Sheet id or subSheet id is empty or null" when either id is empty.
    Utils::Task<std::string> LoadSheetAsync(std::string sheetId, std::string subSheetId) const;
    /// The reply's body, or none, with the request's error logged.
    static Utils::Task<std::optional<std::string>> DownloadCsvDataAsync(std::string url);

    /// Rows of the lines after the header; a line whose field count differs from the header's, or whose fields are
    /// all empty, is left out. Quoted numbers with a decimal comma are written with a point.
    static std::vector<Row> ParseCsv(const std::string& csvData);
    static std::string ConvertToJson(const std::vector<Row>& rows);

    std::string ExportAddress(const std::string& sheetId, const std::string& subSheetId) const;

private:
    static Utils::Task<std::string> Load(std::string sheetId, std::string subSheetId, std::string address);

    std::string _serviceAddress;
};

}  // namespace Authoring
