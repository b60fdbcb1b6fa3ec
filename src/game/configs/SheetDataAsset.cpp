/*
 * Finds a config's table by the last part of its resource path, passes the rows to SetSheet, and
 * sorts bad content into mistakes that are logged and damage that ends the load. Registration
 * fills one shared map from table name to loader. CheckTable looks up a single table in it, while
 * LoadEvery walks the whole map.
 */
#include "game/configs/SheetDataAsset.h"

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace GameCore {

using namespace Engine;

namespace {

// "GoogleTables/PolygonConfig" gives "PolygonConfig". Without a slash, rfind returns npos, which
// wraps to 0 when 1 is added, so the whole path is the name.
std::string TableName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string TableFile(const std::string& name) { return "tables/" + name + ".csv"; }

/// The header's cell named `column`, or none: a row holds a cell under each of them, empty or not.
const ContentNode::Entry* HeaderCell(const ContentNode& row, std::string_view column) {
    // Looks through the entries instead of using row[column], because that reads as none for an
    // empty cell as well as for a column that is not there.
    const std::vector<ContentNode::Entry>& entries = row.Entries();
    const auto entry =
        std::ranges::find_if(entries, [&](const ContentNode::Entry& e) { return e.key.Text() == column; });
    return entry == entries.end() ? nullptr : &*entry;
}

/// Tells a column that the table lacks on the header's line, where it is to be mended.
std::string NoColumn(const ContentNode& row, std::string_view column) {
    return fmt::format("{}: the header has no column {}", row.Entries().front().key.Where(), column);
}

// The map is built on the first call, so a registration may come before this file's other statics
// are set up.
std::map<std::string, void (*)()>& Loaders() {
    static std::map<std::string, void (*)()> loaders;
    return loaders;
}

/// A table without a loader of its own is read through the asset that names it.
void CheckTable(const std::string& name) {
    if (const auto loader = Loaders().find(name); loader != Loaders().end()) {
        // Goes through the config's SetSheet, so its checks of keys and amounts run as well as the
        // plain reading of the file.
        loader->second();
    } else {
        Content::ReadCsv(TableFile(name));
    }
}

}  // namespace

void SheetDataAssetBase::LogGapsIn(const Sheet& sheet, std::string_view column,
                                   const std::vector<std::string_view>& group) {
    std::map<std::string, int64_t> last;
    for (const ContentNode& row : sheet) {
        std::string key;
        // The line break keeps groups apart whose texts would join alike, such as "a", "bc" and
        // "ab", "c". With no group columns the key stays empty and the whole sheet is one
        // sequence.
        for (const std::string_view name : group) key += row[name].Text() + '\n';
        const ContentNode cell = row[column];
        // A cell that is no number is a mistake of its own, told where the row is read.
        const std::optional<int64_t> number = cell ? Text::ParseLong(cell.Text()) : std::nullopt;
        if (!number) continue;
        // A new group starts at 0, which makes 1 the first number due.
        int64_t& before = last[key];
        if (*number != before + 1) {
            LogContentMistake(fmt::format("{}: {} {} where {} is due", cell.Where(), column, *number, before + 1));
        }
        // Counting goes on from the number found, so one gap is told once: 1, 2, 4, 5 logs only
        // the 4, where 3 is due.
        before = *number;
    }
}

REGISTER_CONTENT("tables", ".csv", CheckTable);

bool SheetDataAssetBase::LoadSheet(std::string_view path) {
    const std::string file = TableFile(TableName(path));
    if (!Content::Exists(file)) return false;
    ReadSheet(Content::ReadCsv(file));
    return true;
}

void SheetDataAssetBase::ReadSheet(const Sheet& sheet) {
    try {
        // SetSheet may fail with either kind of error, but callers see DamagedFile for both. One
        // that is DamagedFile already passes through unchanged.
        SetSheet(sheet);
    } catch (const DamagedFile&) {
        throw;
    } catch (const ContentError& error) {
        throw DamagedFile(error.what());
    }
}

int SheetDataAssetBase::Price(const ContentNode& row, std::string_view column) {
    const ContentNode cell = row[column];
    // An empty cell is told at its row, but a lost column at the header, since no single row is to
    // blame for it.
    if (!cell && !HeaderCell(row, column)) throw DamagedFile(NoColumn(row, column));
    if (!cell) throw DamagedFile(fmt::format("{}: the row has no {}", row.Where(), column));
    int price = 0;
    try {
        price = cell.As<int>();
    } catch (const ContentError& error) {
        throw DamagedFile(error.what());
    }
    if (price < 0) throw DamagedFile(fmt::format("{}: {} {} is below 0", cell.Where(), column, price));
    return price;
}

void SheetDataAssetBase::ThrowBelow0(const ContentNode& cell, std::string_view column) {
    throw DamagedFile(fmt::format("{}: {} {} is below 0", cell.Where(), column, cell.Text()));
}

void SheetDataAssetBase::LogMissingColumns(const Sheet& sheet, std::initializer_list<std::string_view> columns) {
    // Without rows there is no front() to look for the header's cells in.
    if (sheet.empty()) return;
    for (const std::string_view column : columns) {
        if (!HeaderCell(sheet.front(), column))
            LogContentMistake(fmt::format("{}; every row reads it as none", NoColumn(sheet.front(), column)));
    }
}

void SheetDataAssetBase::RequirePrices(const Sheet& sheet, std::initializer_list<std::string_view> columns) {
    for (const ContentNode& row : sheet) {
        // The price is dropped: the call is made for its exception, and the first bad cell ends
        // the check.
        for (const std::string_view column : columns) Price(row, column);
    }
}

void SheetDataAssetBase::LoadEvery() {
    for (const auto& [name, load] : Loaders()) {
        const std::string file = TableFile(name);
        // Checked here because a config's Instance() does not throw for a missing file: LoadSheet
        // returns false and the instance just stays empty.
        if (!Content::Exists(file)) throw DamagedFile(fmt::format("content/{}: is missing", file));
        load();
    }
}

bool SheetDataAssetBase::Register(std::string_view path, void (*load)()) {
    // False if the name is taken, and the earlier loader stays. Paths that differ only before the
    // last slash share a name.
    return Loaders().emplace(TableName(path), load).second;
}

}  // namespace GameCore
