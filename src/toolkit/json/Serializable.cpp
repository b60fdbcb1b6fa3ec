/*
 * Copies members one at a time between JSON objects, passing over the excepted keys.
 */
#include "toolkit/json/Serializable.h"

#include <algorithm>

namespace Template::Tools::Json::SerializableExtensions {

JSONObject& CopyFields(JSONObject& to, const JSONObject& from, const std::vector<std::string>& exceptKeys) {
    for (const auto& [key, value] : from) {
        // An excepted key leaves whatever `to` already holds under it.
        if (std::ranges::find(exceptKeys, key) == exceptKeys.end()) to.Add(key, value);
    }
    return to;
}

}  // namespace Template::Tools::Json::SerializableExtensions
