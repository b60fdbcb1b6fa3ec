#pragma once

#include <string>
#include <vector>

#include "admin/snapshots/SaveLoadPlayerStateKey.h"

namespace GameCore {

/// Moves the energy's next refill so that a snapshot, when loaded, has the wait it had when it was taken.
class ShiftDateTimeInPrefs {
public:
    /// Does nothing when no refill time is saved.
    void Shift(Engine::DateTime saveDateTime);
    /// Now plus what was left of the wait at `saveTime`.
    static Engine::DateTime GetShiftedDateTime(Engine::DateTime saveTime, Engine::DateTime dataTime);
};

/// Named snapshots of the whole saved game, for testers.
class ISaveLoadPlayerState {
public:
    virtual ~ISaveLoadPlayerState() = default;

    virtual const std::vector<SaveLoadPlayerStateKey>& Keys() const = 0;
    virtual void Init() = 0;
    virtual void Save(const std::string& name) = 0;
    /// Throws, naming the reason, when the snapshot is not loaded.
    virtual void Load(const SaveLoadPlayerStateKey* key) = 0;
    virtual void Delete(const SaveLoadPlayerStateKey* key) = 0;
    virtual void Clear() = 0;
};

/// Keeps each snapshot in the preferences store itself, under its key's text.
///
/// A loaded snapshot replaces the store while the game runs on what it read before; from then on nothing is saved,
/// so that the old state cannot be written over it, and the tester is asked to restart.
class SaveLoadPlayerStateInPrefs : public ISaveLoadPlayerState {
public:
    const std::vector<SaveLoadPlayerStateKey>& Keys() const override { return slots.Keys(); }
    void Init() override { slots.Load(); }
    /// Throws, having recorded nothing, when the store's keys cannot be listed.
    void Save(const std::string& name) override;
    void Load(const SaveLoadPlayerStateKey* key) override;
    void Delete(const SaveLoadPlayerStateKey* key) override;
    /// Not offered: throws.
    void Clear() override;

private:
    SaveLoadPlayerStateKeysData slots;
    ShiftDateTimeInPrefs shiftDateTimeInPrefs;
};

}  // namespace GameCore
