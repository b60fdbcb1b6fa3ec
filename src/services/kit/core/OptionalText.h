#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/JSONObject.h"

namespace CorvellKit {

/// A text that may be absent. The backend tells an absent text (null) from an empty one.
using OptionalText = std::optional<std::string>;
using OptionalTexts = std::optional<std::vector<std::string>>;

inline bool IsNullOrEmpty(const OptionalText& text) { return !text || text->empty(); }

template <class T>
Engine::JSONValue OrNull(const std::optional<T>& value) {
    return value ? Engine::JSONValue(*value) : Engine::JSONValue();
}

inline std::string OrEmpty(const OptionalText& text) { return text.value_or(""); }

/// A string as it is, null as the empty text, and anything else as JSON.
inline std::string TextOf(const Engine::JSONValue& value) {
    return value.IsString() || value.IsNull() ? value.AsString() : value.ToString();
}

}  // namespace CorvellKit
