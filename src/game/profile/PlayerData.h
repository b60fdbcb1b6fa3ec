#pragma once

#include <string>

#include "toolkit/json/Serializable.h"

namespace GameCore {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual void Save() = 0;
};

class ILoadable {
public:
    virtual ~ILoadable() = default;
    virtual void Load() = 0;
};

class IClearable {
public:
    virtual ~IClearable() = default;
    virtual void Clear() = 0;
};

/// A block of the saved game: one JSON text under one preference key, `{"<key>": <the block's own JSON>}`.
///
/// `FromJson` reads through `SavedRecord`, so that loading never fails.
class PlayerData : public ISaveable, public ILoadable, public IClearable, public Utils::Serialization::ISerializable {
public:
    virtual std::string PrefsKey() const = 0;
    bool HasSave() const;

    void Save() override;
    void Load() override;
    /// Deletes the saved text; what is in memory stays.
    void Clear() override;
};

}  // namespace GameCore
