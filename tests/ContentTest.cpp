#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/locale/Localization.h"
#include "game/campaign/MissionsCollection.h"
#include "missions/conditions/Condition.h"
#include "support/World.h"

namespace {

namespace Content = Engine::Content;
namespace Localization = Engine::Localization;

// The world fails the test on every error line.
TEST(Content, EverythingLoads) {
    Testing::World world;
    EXPECT_GT(Content::CheckAll(), 0);
}

/// The terms of the tables, and the areas before their first slash ("UI", "Missions").
struct TermTables {
    TermTables() {
        for (const std::string& file : Content::List("locale", ".csv")) {
            for (const Engine::ContentNode& row : Content::ReadCsv("locale/" + file + ".csv")) {
                const std::string& term = row["term"].Text();
                terms.insert(term);
                if (const size_t slash = term.find('/'); slash != std::string::npos)
                    areas.insert(term.substr(0, slash));
            }
        }
    }

    /// A text that reads as a term of one of the areas.
    bool LooksLikeATerm(const std::string& text) const {
        static const std::regex shape(R"(([A-Za-z]+)/[A-Za-z0-9_.]+)");
        std::smatch match;
        return std::regex_match(text, match, shape) && areas.contains(match[1].str());
    }

    /// The first of the languages that has no text for it, or none.
    static std::optional<std::string> LanguageWithout(std::string_view term) {
        for (const std::string& language : Localization::Languages()) {
            if (Localization::Translate(term, language).empty()) return language;
        }
        return std::nullopt;
    }

    /// The first part of terms that code completes, such as a mission's "Missions/C1.Main1".
    bool IsStem(const std::string& text) const {
        const std::string prefix = text + ".";
        const auto next = terms.lower_bound(prefix);
        return next != terms.end() && next->starts_with(prefix);
    }

    std::set<std::string, std::less<>> terms;
    std::set<std::string, std::less<>> areas;
};

/// Each text of a scene, template or config with the key that it stands under.
void Walk(const Engine::ContentNode& node, std::string_view key,
          const std::function<void(const Engine::ContentNode&, std::string_view)>& visit) {
    if (node.IsScalar()) return visit(node, key);
    if (node.IsList()) {
        for (const Engine::ContentNode& item : node.Items()) Walk(item, key, visit);
    } else if (node.IsMap()) {
        for (const auto& [name, value] : node.Entries()) Walk(value, name.Text(), visit);
    }
}

// A term that shows as its own path on screen is a mistake that no loading finds: content names many in plain text
// fields, and code makes some of its own from them.
TEST(Content, EveryTermThatContentNamesHasItsTexts) {
    Testing::World world;
    const TermTables tables;
    std::vector<std::string> faults;
    const auto require = [&](std::string_view term, const std::string& where) {
        if (const auto language = TermTables::LanguageWithout(term))
            faults.push_back(fmt::format("{}: '{}' has no {} text", where, term, *language));
    };
    int named = 0;
    for (const char* folder : {"scenes", "templates", "configs"}) {
        for (const std::string& name : Content::List(folder, ".yaml")) {
            Walk(Content::ReadYaml(fmt::format("{}/{}.yaml", folder, name)), "",
                 [&](const Engine::ContentNode& node, std::string_view key) {
                     const std::string& text = node.Text();
                     if (!tables.LooksLikeATerm(text)) return;
                     ++named;
                     if (key == "completeMessage") {
                         // The stem names the reason of a defeat; with ".Message" it is the line that tells of the end.
                         require(text, node.Where());
                         require(GameCore::Condition::MessageTerm(text), node.Where());
                     } else if (!tables.IsStem(text)) {
                         require(text, node.Where());
                     }
                 });
        }
    }
    for (const GameCore::CampaignCollectionData& campaign : GameCore::MissionsCollection::Get()->Campaigns()) {
        for (const GameCore::MissionModeCollectionData& mode : campaign.missions) {
            for (const GameCore::MissionCollectionData& mission : mode.missionsCollection) {
                const GameCore::MissionInfo& info = mission.Info();
                const std::string where = fmt::format("mission {}", mission.MissionKey.ToString());
                for (const std::string& term : {info.Title(), info.SubTitle(), info.Description()})
                    require(term, where);
            }
        }
    }
    EXPECT_GT(named, 500) << "the walk found the content's terms";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
