/*
 * Holds the term tables in memory, one row per term with a text for each language, and looks texts
 * up by the index of the current language. That index, the separators and the texts of a row all
 * follow the order of languages.yaml, which the tables take from `choice`. Both setters move the
 * index before they raise the version and the event, so a listener already reads the new texts.
 * Term builds on the lookup, and ApplyParameters uses Term to translate the values it puts in.
 */
#include "engine/locale/Localization.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/locale/Term.h"
#include "engine/storage/Preferences.h"

namespace Engine {

namespace {

constexpr std::string_view LanguageKey = "Language";
constexpr std::string_view TermColumn = "term";

std::vector<ContentNode> ReadRows(std::string_view file) {
    return Content::ReadCsv(fmt::format("locale/{}.csv", file));
}

struct Choice {
    Choice() {
        const ContentNode list = Content::ReadYaml("locale/languages.yaml");
        for (const ContentNode& entry : list.Items()) {
            languages.push_back(entry.Require("name").Text());
            separators.push_back(entry.Require("groupSeparator").Text());
            decimalMarks.push_back(entry.Require("decimalSeparator").Text());
        }
        // Comes after the loop because Choose looks the name up in the lists. A stored name that
        // is no longer listed leaves `current` at 0, the first language.
        Choose(Preferences::GetString(LanguageKey));
    }

    std::optional<size_t> IndexOf(std::string_view language) const {
        const auto found = std::ranges::find(languages, language);
        return found == languages.end() ? std::nullopt : std::optional<size_t>(found - languages.begin());
    }
    // An unknown language keeps the current one, but the separators are handed to Text either way,
    // so that the constructor sets them even when nothing was stored.
    void Choose(std::string_view language) {
        current = IndexOf(language).value_or(current);
        Text::SetGroupSeparator(separators.at(current));
        Text::SetDecimalSeparator(decimalMarks.at(current));
    }

    std::vector<std::string> languages;
    std::vector<std::string> separators;    ///< each language's mark between groups of digits
    std::vector<std::string> decimalMarks;  ///< each language's mark before the decimals
    size_t current = 0;
};

Static<Choice> choice;
Static<int> version;
Static<Event<>> changed;

struct Tables {
    struct Row {
        ContentNode term;
        std::vector<std::string> texts;  ///< in the order of the languages
    };

    Tables() {
        for (const std::string& file : Content::List("locale", ".csv")) {
            for (const ContentNode& cells : ReadRows(file)) {
                Row row{cells.Require(TermColumn)};
                for (const std::string& language : choice->languages) row.texts.push_back(cells[language].Text());
                // The first row of a term wins and later ones are dropped here; CheckFile reports
                // them.
                rows.try_emplace(cells[TermColumn].Text(), std::move(row));
            }
        }
    }

    std::map<std::string, Row, std::less<>> rows;
};

Static<Tables> tables;

// Returns a reference, so a miss needs a string that outlives the call: the static empty one. An
// unknown term and an unknown language both end there.
const std::string& Find(std::string_view term, std::optional<size_t> language) {
    static const std::string none;
    const auto found = tables->rows.find(term);
    return found == tables->rows.end() || !language ? none : found->second.texts[*language];
}

// Each name keeps its opening brace: "Buy {count} for {price}" gives "{count" and "{price". Being
// a set, it ignores order and repeats, so a translation may move its parameters around.
std::set<std::string_view> ParametersOf(std::string_view text) {
    std::set<std::string_view> names;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        names.insert(text.substr(open, text.find('}', open) - open));
    }
    return names;
}

void CheckFile(const std::string& file) {
    for (const ContentNode& cells : ReadRows(file)) {
        const ContentNode term = cells.Require(TermColumn);
        const Tables::Row& first = tables->rows.at(term.Text());
        // The tables hold the first row of each term, so a row at another place than the stored
        // one is a duplicate.
        if (first.term.Where() != term.Where()) {
            Log::Error("{}: the term '{}' is already at {}", term.Where(), term.Text(), first.term.Where());
        }
        for (const std::string& language : choice->languages) {
            const std::string text = cells[language].Text();
            if (text.empty()) {
                // The first language's text is the measure for the parameters of the others.
                Log::Error("{}: the term '{}' has no {} text", term.Where(), term.Text(), language);
            } else if (ParametersOf(text) != ParametersOf(first.texts.front())) {
                Log::Error("{}: the {} text of '{}' has other parameters", term.Where(), language, term.Text());
            }
        }
    }
}

}  // namespace

REGISTER_CONTENT("locale", ".csv", CheckFile);

Term Term::FromContent(const ContentNode& node) {
    // A node that tests false skips the check, so a field without a term does not fail the
    // loading.
    if (node && !tables->rows.contains(node.Text())) {
        const auto terms = tables->rows | std::views::keys;
        node.FailUnknown("term", node.Text(), {terms.begin(), terms.end()});
    }
    return {node.Text()};
}

std::string Term::Translated() const {
    const std::string& text = Localization::Translate(path);
    return text.empty() ? path : text;
}

namespace Localization {

const std::vector<std::string>& Languages() { return choice->languages; }

const std::string& Language() { return choice->languages.at(choice->current); }

// Choosing the language already in use still saves it, which pins it against SetDefaultLanguage,
// and still raises the event.
void SetLanguage(std::string_view language) {
    if (!choice->IndexOf(language)) return;
    choice->Choose(language);
    Preferences::SetString(LanguageKey, language);
    // The texts change at once: a kill right after must not bring the old language back.
    Preferences::KeepThisFrame();
    ++*version;
    changed->Raise();
}

// Nothing is written to the preferences: a stored key would count as the player's choice and block
// the next call.
void SetDefaultLanguage(std::string_view language) {
    if (Preferences::HasKey(LanguageKey) || !choice->IndexOf(language) || language == Language()) return;
    choice->Choose(language);
    ++*version;
    changed->Raise();
}

Event<>& OnChanged() { return *changed; }

int Version() { return *version; }

const std::string& Translate(std::string_view term) { return Find(term, choice->current); }

const std::string& Translate(std::string_view term, std::string_view language) {
    return Find(term, choice->IndexOf(language));
}

// Pairs each closing brace with the nearest opening one before it. With n = 3, "{a {n}!" becomes
// "{a 3!": the brace at 5 pairs with the one at 3, and the stray one is copied. Values go straight
// to the result and are not searched for braces themselves.
std::string ApplyParameters(std::string_view text, const std::map<std::string, std::string>& values) {
    std::string result;
    for (size_t close = text.find('}'); close != text.npos; close = text.find('}')) {
        const size_t open = text.rfind('{', close);
        const auto value =
            open == text.npos ? values.end() : values.find(std::string(text.substr(open + 1, close - open - 1)));
        if (value == values.end()) {
            result += text.substr(0, close + 1);
        } else {
            result += text.substr(0, open);
            result += Term{value->second}.Translated();
        }
        // Cuts off what has been dealt with, so the next search backwards cannot find an opening
        // brace from before this point.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

}  // namespace Localization

}  // namespace Engine
