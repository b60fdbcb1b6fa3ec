#pragma once

namespace Testing {

/// From its start the first sync of the save fails, after its writes have reached the system's cache, and every write
/// and sync of the save after it fails too, as where the disk turns read-only in the middle of a commit: that commit's
/// log stays as it was written, for the next start to read. A `World::Restart` in its time is a start after a kill, on
/// a disk that works again; its end lets the save that is open work again.
class SyncFails {
public:
    /// Only a save opened after this call can fail so: call it before the start whose save is to fail.
    static void Install();

    SyncFails();
    ~SyncFails();
    SyncFails(const SyncFails&) = delete;
    SyncFails& operator=(const SyncFails&) = delete;
};

}  // namespace Testing
