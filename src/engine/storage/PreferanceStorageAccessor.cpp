/*
 * Reads preference keys from an XML file on demand and serves them from a cache until a reload is
 * asked for.
 */
#include "engine/storage/PreferanceStorageAccessor.h"

#include <pugixml.hpp>

#include <filesystem>
#include <stdexcept>

const std::vector<std::string>& PreferanceStorageAccessor::GetKeys(bool reloadData) {
    // An empty cache counts as unread, so a store without keys is parsed on every call.
    if (reloadData || cachedData.empty()) FetchKeysFromSystem();
    return cachedData;
}

void AndroidPrefStorage::FetchKeysFromSystem() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(prefPath, error)) throw std::runtime_error("can't find file " + prefPath);
    pugi::xml_document document;
    document.load_file(prefPath.c_str());
    // Cleared only after the file is found, so that a throw above keeps the earlier keys.
    cachedData.clear();
    for (const pugi::xml_node entry : document.child("map").children()) {
        if (entry.type() == pugi::node_element) cachedData.emplace_back(entry.attribute("name").value());
    }
}
