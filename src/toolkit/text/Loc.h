#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"

/// Every text that the player reads, by its term in the current language.
class Loc {
public:
    /// A value for a "{name}" of a translation: `Loc::Get("UI/Loading.Assets", {{"NUMBER", 40}})`.
    struct Parameter {
        template <class T>
        Parameter(std::string name, const T& value) : name(std::move(name)), value(Engine::Text::ToString(value)) {}

        std::string name;
        std::string value;
    };

    /// Empty if the term has no translation.
    static std::string Get(std::string_view term);
    /// A later parameter of the same name wins; a value that is a term is translated too.
    static std::string Get(std::string_view term, const std::vector<Parameter>& parameters);
    /// For what may be a term or a ready text: the translation, or else `text` itself.
    static std::string Localized(std::string_view text);

    static std::vector<std::string> GetLanguages();
    static std::string GetCurrentLanguage();
    /// The choice is saved. The game changes it through its settings, which drop their cached texts first.
    static void SetLanguage(std::string_view language);

    /// Raised after every `SetLanguage`.
    static inline Engine::Static<Engine::Event<>> OnChangeLanguage;
};
