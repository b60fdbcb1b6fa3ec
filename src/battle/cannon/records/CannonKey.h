#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/content/Enum.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

enum class CannonType { Artillery = 1, AAGun = 2 };
ENUM_NAMES(CannonType, Artillery, AAGun);

/// Names one gun.
struct CannonKey {
    static void Describe(Engine::Fields<CannonKey>& fields);

    auto operator<=>(const CannonKey&) const = default;

    /// "Artillery 3"
    std::string ToString() const;

    CannonType Type = CannonType::Artillery;
    int ID = 0;  ///< from 1, within the type
};

namespace CannonKeyHelper {

/// Reads the text form; the type may also be given by its number.
std::optional<CannonKey> TryParse(std::string_view text);

}  // namespace CannonKeyHelper

/// The base of every table row that belongs to one artillery gun.
struct BaseCannonRowData {
    static void Describe(Engine::Fields<BaseCannonRowData>& fields);

    CannonKey Key() const { return {cannonType, cannonID}; }

    static constexpr CannonType cannonType = CannonType::Artillery;
    int cannonID = 0;
};

}  // namespace GameCore

template <>
struct fmt::formatter<GameCore::CannonKey> : fmt::formatter<std::string> {
    auto format(const GameCore::CannonKey& key, format_context& context) const {
        return formatter<std::string>::format(key.ToString(), context);
    }
};
