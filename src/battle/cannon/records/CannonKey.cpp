/*
 * Turns a gun's key into text such as "Artillery 3" and back, and binds the key and the artillery
 * rows to their table columns. The saved marks use this text as their names, so ToString and
 * TryParse must keep to the same form.
 */
#include "battle/cannon/records/CannonKey.h"

#include "engine/content/Fields.h"
#include "engine/core/Text.h"

namespace GameCore {

using namespace Engine;

void CannonKey::Describe(Fields<CannonKey>& fields) {
    fields.Add("Type", &CannonKey::Type).Required("ID", &CannonKey::ID);
}

std::string CannonKey::ToString() const { return fmt::format("{0} {1}", Type, ID); }

std::optional<CannonKey> CannonKeyHelper::TryParse(std::string_view text) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;

    const std::string_view typeText = text.substr(0, blank);
    auto type = ParseEnum<CannonType>(typeText);
    // Tried after the name, so "2 5" reads as AAGun 5; text that is neither name nor number fails
    // below.
    if (const auto number = Text::ParseInt(typeText)) type = static_cast<CannonType>(*number);
    const auto id = Text::ParseInt(text.substr(blank + 1));
    if (!type || !id) return std::nullopt;
    return CannonKey{*type, *id};
}

void BaseCannonRowData::Describe(Fields<BaseCannonRowData>& fields) {
    fields.Required("cannonID", &BaseCannonRowData::cannonID);
}

}  // namespace GameCore
