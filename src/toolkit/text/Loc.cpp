/*
 * Forwards lookups and language changes to the localization engine, adding named parameters and a
 * change event on top.
 */
#include "toolkit/text/Loc.h"

#include "engine/locale/Localization.h"
#include "engine/locale/Term.h"

using namespace Engine;

std::string Loc::Get(std::string_view term) { return Localization::Translate(term); }

std::string Loc::Get(std::string_view term, const std::vector<Parameter>& parameters) {
    std::map<std::string, std::string> values;
    for (const Parameter& parameter : parameters) values[parameter.name] = parameter.value;
    // The term is translated first, because the placeholders to fill stand in the translation and
    // not in the term.
    return Localization::ApplyParameters(Localization::Translate(term), values);
}

std::string Loc::Localized(std::string_view text) { return Term{std::string(text)}.Translated(); }

std::vector<std::string> Loc::GetLanguages() { return Localization::Languages(); }

std::string Loc::GetCurrentLanguage() { return Localization::Language(); }

void Loc::SetLanguage(std::string_view language) {
    Localization::SetLanguage(language);
    // Raised after the switch, so a listener that fetches its texts again gets the new language.
    OnChangeLanguage->Raise();
}
