#pragma once

#include <string>
#include <vector>

/// Lists the keys of a platform's preferences store, which the store itself does not offer.
class PreferanceStorageAccessor {
public:
    explicit PreferanceStorageAccessor(std::string path) : prefPath(std::move(path)) {}
    virtual ~PreferanceStorageAccessor() = default;

    /// The keys read last time, unless `reloadData` asks to read them again or none were read yet.
    const std::vector<std::string>& GetKeys(bool reloadData);

protected:
    /// Fills `cachedData` from the platform.
    virtual void FetchKeysFromSystem() = 0;

    std::string prefPath;
    std::vector<std::string> cachedData;
};

/// The keys of an Android application's shared-preferences file: the `name` of every element under its `map`.
class AndroidPrefStorage : public PreferanceStorageAccessor {
public:
    using PreferanceStorageAccessor::PreferanceStorageAccessor;

protected:
    /// Throws "can't find file <path>" when there is no file; a file that is not XML gives no keys.
    void FetchKeysFromSystem() override;
};
