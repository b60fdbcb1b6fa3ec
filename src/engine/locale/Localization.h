#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

/// The term tables, content/locale/*.csv, and the player's language. Game code goes through `Loc`.
namespace Engine::Localization {

/// Those of content/locale/languages.yaml; the first is the default.
const std::vector<std::string>& Languages();

/// The choice is kept in the preferences.
const std::string& Language();
/// A language that is not enabled is ignored.
void SetLanguage(std::string_view language);
/// The language to speak until the player chooses one, such as the system's. It is not kept, so a game whose player
/// has chosen none follows the system; one that is not enabled is ignored.
void SetDefaultLanguage(std::string_view language);
Event<>& OnChanged();
/// Differs after every change of language.
int Version();

/// Empty if the term has no translation.
const std::string& Translate(std::string_view term);
const std::string& Translate(std::string_view term, std::string_view language);

/// Replaces each "{name}" that has a value, by the value's translation if it is a term. Other braces stay.
std::string ApplyParameters(std::string_view text, const std::map<std::string, std::string>& values);

}  // namespace Engine::Localization
