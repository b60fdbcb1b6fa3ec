/*
 * Registers a copy of SQLite's default VFS as the new default; its Open swaps each opened file's
 * method table for a patched one. The patched methods look up the real table and forward to it,
 * unless the shared stage and set of broken files say the call must fail. The first sync after
 * arming moves the stage from Armed to Broken.
 */
#include "support/SyncFails.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>

namespace Testing {
namespace {

enum class Stage { Working, Armed, Broken };
Stage stage = Stage::Working;
std::set<sqlite3_file*> open;
/// The files open when the first sync failed: a start after it opens its save anew, on a disk that works.
std::set<sqlite3_file*> broken;

sqlite3_vfs* real = nullptr;
sqlite3_vfs wrapper{};
/// The real methods of each kind of file, and the same with the sync and the writes that may fail.
std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> patched;
std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originals;

const sqlite3_io_methods& Real(sqlite3_file* file) { return *originals.at(file->pMethods); }

bool IsBroken(sqlite3_file* file) { return stage == Stage::Broken && broken.contains(file); }

int Close(sqlite3_file* file) {
    open.erase(file);
    broken.erase(file);
    return Real(file).xClose(file);
}

int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    if (IsBroken(file)) return SQLITE_IOERR_WRITE;
    return Real(file).xWrite(file, data, size, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (IsBroken(file)) return SQLITE_IOERR_TRUNCATE;
    return Real(file).xTruncate(file, size);
}

int Sync(sqlite3_file* file, int flags) {
    if (stage == Stage::Armed) {
        stage = Stage::Broken;
        // A copy, so files opened later are not in it and keep working.
        broken = open;
    }
    return IsBroken(file) ? SQLITE_IOERR_FSYNC : Real(file).xSync(file, flags);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int status = real->xOpen(real, name, file, flags, outFlags);
    // SQLite closes a file whose methods are set even after a failed open, so the methods decide
    // here, not the status.
    if (!file->pMethods) return status;
    auto& methods = patched[file->pMethods];
    if (!methods) {
        methods = std::make_unique<sqlite3_io_methods>(*file->pMethods);
        methods->xClose = Close;
        methods->xWrite = Write;
        methods->xTruncate = Truncate;
        methods->xSync = Sync;
        // Keyed by the patched table, since that is what the file points to from now on.
        originals[methods.get()] = file->pMethods;
    }
    file->pMethods = methods.get();
    open.insert(file);
    return status;
}

}  // namespace

void SyncFails::Install() {
    // A second pass would find the wrapper as the default, and Open would then call itself without
    // end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    wrapper = *real;
    wrapper.zName = "sync-fails";
    wrapper.xOpen = Open;
    sqlite3_vfs_register(&wrapper, 1);
}

SyncFails::SyncFails() {
    Install();
    stage = Stage::Armed;
}

SyncFails::~SyncFails() {
    stage = Stage::Working;
    broken.clear();
}

}  // namespace Testing
