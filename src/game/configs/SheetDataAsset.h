#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/System.h"
#include "engine/content/ContentNode.h"
#include "engine/content/ObjectPlan.h"
#include "engine/core/Static.h"
#include "toolkit/singletons/DataAssetResource.h"

namespace GameCore {

/// A config whose records are the rows of a table in content/tables/.
class SheetDataAssetBase : public Engine::DataAsset {
public:
    using Sheet = std::vector<Engine::ContentNode>;

    /// Reads the table named by the last part of a resource path. False if there is no such file.
    bool LoadSheet(std::string_view path);

    /// Has the content check, and the start (`LoadEvery`), load the table at `path` through `load`. See
    /// `REGISTER_SHEET`.
    static bool Register(std::string_view path, void (*load)());

    /// Loads every registered table, so that a damaged one ends the start, naming its file and line, before anything
    /// is bought or played with what it holds: read on first use instead, it would leave the screen that first asks
    /// for it empty. A table that is missing counts as damaged.
    static void LoadEvery();

protected:
    /// Turns the rows into the stored records.
    virtual void SetSheet(const Sheet& sheet) = 0;

    /// Passes the rows to `SetSheet`. A row that cannot be placed (a key cell written wrong, a column the table does
    /// not have) damages the whole table (`DamagedFile`): the table would be read without it, and what asks for the
    /// row would find nothing.
    void ReadSheet(const Sheet& sheet);

    /// A price in a row: a whole number of at least 0. Written wrong, left empty or without its column it would read
    /// as 0 and give the thing away, so it damages the table (`DamagedFile`), as a key cell does.
    static int Price(const Engine::ContentNode& row, std::string_view column);
    /// An amount that a row pays out. Below 0 it would take from the player what the table means to give, so it
    /// damages the table (`DamagedFile`), as a price does; written wrong it is logged and reads as none, as another
    /// cell does.
    template <class T = int>
    static T Payout(const Engine::ContentNode& row, std::string_view column) {
        const Engine::ContentNode cell = row[column];
        const T amount = CellOr(cell, T{});
        if (amount < 0) ThrowBelow0(cell, column);
        return amount;
    }
    /// Logs each column of `columns` that the table lacks, once: every row would read it as none, so that a column
    /// lost in an edit would pay nothing without a word.
    static void LogMissingColumns(const Sheet& sheet, std::initializer_list<std::string_view> columns);
    /// The same of each row's cells in `columns`, for a table read as described records.
    static void RequirePrices(const Sheet& sheet, std::initializer_list<std::string_view> columns);
    /// Each row's key cells in `columns`, read as `T`, for a table read as described records: such a record reads a
    /// cell written wrong as its field's default, which files the row under another key (a gun 0, a level 0), so that
    /// what asks for it finds nothing, or another row. A key that cannot be read damages the table (`DamagedFile`).
    template <class T>
    static void RequireKeys(const Sheet& sheet, std::initializer_list<std::string_view> columns) {
        for (const Engine::ContentNode& row : sheet) {
            for (const std::string_view column : columns) (void)row.Require(column).template As<T>();
        }
    }

    /// Logs a row whose number in `column` is not the one after its group's last row (the rows that agree on the
    /// `group` columns), a group's first being 1: a row removed from the middle of a numbered table reads as a gap.
    static void LogGapsIn(const Sheet& sheet, std::string_view column, const std::vector<std::string_view>& group = {});

    /// An optional cell of a row read by hand: a value of another kind is logged with its place and reads as the
    /// fallback, as a described record's field does, rather than ending the load that meets the table.
    template <class T>
    static T CellOr(const Engine::ContentNode& cell, T fallback) {
        T value = fallback;
        Engine::LogMistakes([&] { value = cell.Or(fallback); });
        return value;
    }

    /// Ends the load of a table whose `column` in `cell` holds an amount below 0 (`DamagedFile`).
    [[noreturn]] static void ThrowBelow0(const Engine::ContentNode& cell, std::string_view column);

    /// Each row as a described record whose fields are the columns.
    template <class Row>
    static std::vector<Row> ReadRows(const Sheet& sheet) {
        std::vector<Row> rows;
        for (const Engine::ContentNode& row : sheet) rows.push_back(row.template As<Row>());
        return rows;
    }
};

/// A table-backed config with one instance, found by the class's `static constexpr Utils::PathAttribute ResourcePath`.
template <class T>
class SheetDataAsset : public SheetDataAssetBase {
public:
    /// Loaded on first use. None while the table is missing.
    static Engine::Ref<T> Instance() {
        if (!*_instance) {
            auto loaded = std::make_unique<T>();
            if (loaded->LoadSheet(T::ResourcePath.Path)) *_instance = std::move(loaded);
        }
        return _instance->get();
    }

private:
    static inline Engine::Static<std::unique_ptr<T>> _instance;
};

template <class T>
using SingletonDataAsset = SheetDataAsset<T>;

/// The first element for which the projection equals `key`, or none.
template <class Row, class Key, class Projection>
const Row* FindRow(const std::vector<Row>& rows, const Key& key, Projection projection) {
    const auto row = std::ranges::find(rows, key, projection);
    return row == rows.end() ? nullptr : &*row;
}

/// Copies of the elements that meet the condition, in order.
template <class Row, class Condition>
std::vector<Row> RowsWhere(const std::vector<Row>& rows, Condition condition) {
    std::vector<Row> found;
    std::ranges::copy_if(rows, std::back_inserter(found), condition);
    return found;
}

}  // namespace GameCore

/// Makes the content check and the start read a config's table: `REGISTER_SHEET(CannonsConfig);`
#define REGISTER_SHEET(Type) \
    ENGINE_AT_START(::GameCore::SheetDataAssetBase::Register(Type::ResourcePath.Path, [] { Type::Instance(); }))
