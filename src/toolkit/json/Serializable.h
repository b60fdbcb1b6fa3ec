#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/JSONObject.h"

namespace Template::Tools::Json {

using Engine::JSONArray;
using Engine::JSONObject;

/// A record that is saved as a JSON object.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    virtual JSONObject ToJson() const = 0;
    /// Overwrites the record's state. Any member may be missing.
    virtual void FromJson(const JSONObject& json) = 0;
};

namespace SerializableExtensions {

template <class T>
T CreateFromJson(const JSONObject& json) {
    T record;
    record.FromJson(json);
    return record;
}

/// Without an object the record keeps its defaults.
template <class T>
T CreateFromJson(const std::optional<JSONObject>& json) {
    return json ? CreateFromJson<T>(*json) : T();
}

/// Turns each object of the array under `key` into a record; none if the key is missing.
template <class Reader>
auto GetIEnumerableT(const JSONObject& json, std::string_view key, Reader deserializeElement) {
    std::vector<std::invoke_result_t<Reader&, JSONObject>> records;
    for (const Engine::JSONValue& element : json.GetArray(key))
        records.push_back(deserializeElement(element.AsObject()));
    return records;
}

/// The same, by the records' own `FromJson`.
template <class T>
std::vector<T> GetIEnumerableT(const JSONObject& json, std::string_view key) {
    return GetIEnumerableT(json, key, [](const JSONObject& element) { return CreateFromJson<T>(element); });
}

/// The records may be held by value, pointer or handle.
template <class Range>
JSONArray ToJson(const Range& records) {
    JSONArray array;
    for (const auto& record : records) {
        if constexpr (requires { record->ToJson(); }) {
            array.emplace_back(record->ToJson());
        } else {
            array.emplace_back(record.ToJson());
        }
    }
    return array;
}

/// Merges `from` into `to`, replacing members of the same name, and returns `to`.
JSONObject& CopyFields(JSONObject& to, const JSONObject& from, const std::vector<std::string>& exceptKeys = {});

}  // namespace SerializableExtensions
}  // namespace Template::Tools::Json

namespace Utils::Serialization {

using Template::Tools::Json::ISerializable;
namespace SerializableExtensions = Template::Tools::Json::SerializableExtensions;

}  // namespace Utils::Serialization
