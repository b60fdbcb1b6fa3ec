#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "battle/units/auras/AntiRadar.h"
#include "battle/units/explosions/Contacts.h"
#include "battle/units/modules/UnitModule.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Types.h"
#include "missions/conditions/Condition.h"
#include "missions/events/GameEvents.h"
#include "support/World.h"
#include "toolkit/states/StateMachine.h"

// Between them the missions of the campaign use every kind of condition, trigger, action and unit state that a mission
// can author, and every unit and scenery template.

namespace {

using Engine::TypeInfo;
using Engine::TypeOf;
namespace Content = Engine::Content;

/// The kinds that no mission uses, and why.
const std::map<std::string, std::string, std::less<>> Unused = {
    {"SetActive", "throws when run; a CustomCallbackAction switches objects"},
    {"TestEventTrigger", "sends only when code tells it to"},
    {"UnitDetectedAction",
     "nothing makes a unit undetected, so it answers as soon as its unit first takes part: a script's own "
     "trigger says that more plainly"},
    {"EnemyInRange", "its events take handlers only from code, and no code listens to them"},
    {"DestroyUnitAction",
     "every death of the campaign is the player's or a unit's own; the vehicles on a falling bridge "
     "go with DestroyAllUnitsInsideZoneAction"},
    {"IsAllEnemiesKilled",
     "its goal line shows no count, and every mission's goal line counts its kills: IsKilledCount with autoCountGoal"},
};

/// The scene components that a mission's script may carry beside the kinds of the families below.
const std::vector<const TypeInfo*>& SceneAids() {
    static const std::vector<const TypeInfo*> aids = {&TypeOf<Vuroza::UnitComponents::Tools::UnitDetectedAction>(),
                                                      &TypeOf<GameCore::EnemyInRange>()};
    return aids;
}

/// A scene's text with the text of every template that it uses, and theirs.
void Gather(const std::string& path, std::set<std::string>& seen, std::string& text) {
    if (!seen.insert(path).second || !Content::Exists(path)) return;
    const std::string own = Content::ReadText(path);
    text += own;
    static const std::regex reference(R"((?:use|extends): ([\w/.-]+)|templates/([\w/.-]+))");
    for (std::sregex_iterator match(own.begin(), own.end(), reference), end; match != end; ++match) {
        const std::string name = (*match)[1].matched ? (*match)[1].str() : (*match)[2].str();
        Gather("templates/" + name + ".yaml", seen, text);
    }
}

struct Campaign {
    std::string text;
    std::set<std::string> templates;
};

Campaign ReadCampaign() {
    Campaign campaign;
    for (const char* folder : {"scenes/missions", "scenes/levels"}) {
        for (const std::string& name : Content::List(folder, ".yaml")) {
            Gather(std::string(folder) + "/" + name + ".yaml", campaign.templates, campaign.text);
        }
    }
    return campaign;
}

/// The names that the text writes as keys, `Name: ...`, or as kinds, `kind: Name`.
std::set<std::string, std::less<>> NamesIn(const std::string& text) {
    static const std::regex name(R"(kind: (\w+)|(\w+):)");
    std::set<std::string, std::less<>> names;
    for (std::sregex_iterator match(text.begin(), text.end(), name), end; match != end; ++match) {
        names.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
    }
    return names;
}

TEST(CampaignContent, UsesEveryKindThatAMissionCanAuthor) {
    Testing::World world;
    const auto names = NamesIn(ReadCampaign().text);
    const std::vector<const TypeInfo*> families = {&TypeOf<GameCore::Condition>(),
                                                   &TypeOf<GameCore::GameTrigger>(),
                                                   &TypeOf<GameCore::SceneEventTrigger>(),
                                                   &TypeOf<GameCore::GameAction>(),
                                                   &TypeOf<Template::StateMachine::IStateInitializer>(),
                                                   &TypeOf<GameCore::UnitModules::UnitModule>()};
    int kinds = 0;
    for (const TypeInfo* type : TypeInfo::All()) {
        // The kinds that tests make up for themselves live in unnamed namespaces.
        if (type->isAbstract || Engine::FullTypeName(type->type).find("anonymous") != std::string::npos) continue;
        const auto isKindOf = [&](const TypeInfo* family) { return type != family && type->DerivesFrom(*family); };
        if (std::ranges::none_of(families, isKindOf) && std::ranges::find(SceneAids(), type) == SceneAids().end())
            continue;
        ++kinds;
        const bool used = names.contains(type->name);
        if (Unused.contains(type->name)) {
            EXPECT_FALSE(used) << type->name << " is used now: take it off the list of the unused";
        } else {
            EXPECT_TRUE(used) << "no mission uses " << type->name;
        }
    }
    EXPECT_GT(kinds, 40);
}

TEST(CampaignContent, UsesEveryUnitAndSceneryTemplate) {
    Testing::World world;
    const Campaign campaign = ReadCampaign();
    for (const char* folder : {"templates/units", "templates/statics"}) {
        for (const std::string& name : Content::List(folder, ".yaml")) {
            if (name.find('/') != std::string::npos) continue;  // the bases and parts of the kinds
            const std::string path = std::string(folder) + "/" + name + ".yaml";
            EXPECT_TRUE(campaign.templates.contains(path)) << "no mission uses " << path;
        }
    }
}

// A mission that aims anything at the gun's point (a tank's forced target, a bombers' target) lets the gun's death lose
// it: otherwise the wrecked gun would leave the player with no HUD and nothing to do until the clock runs out. The
// condition names the unit at the point, which is the one that the gun stands on.
TEST(CampaignContent, AMissionThatTurnsFireOnTheGunIsLostWhenTheGunIs) {
    Testing::World world;
    static const std::regex reference(R"((\w+): \[?(/Mission/CannonPoint[^,}\]\n]*))");
    static const std::regex condition(R"(- name: ([\w ]+)\n\s+IsPlayerKilled:)");
    static const std::regex loseConditions(R"(loseConditions: \[([^\]]*)\])");
    int threatened = 0;
    for (const std::string& name : Content::List("scenes/missions", ".yaml")) {
        SCOPED_TRACE(name);
        const std::string text = Content::ReadText("scenes/missions/" + name + ".yaml");
        std::vector<std::string> aimedAt;
        std::string player;
        for (std::sregex_iterator match(text.begin(), text.end(), reference), end; match != end; ++match) {
            if ((*match)[1] == "player") {
                player = (*match)[2];
            } else {
                aimedAt.push_back((*match)[2]);
            }
        }
        std::smatch found;
        const bool hasCondition = std::regex_search(text, found, condition);
        const std::string conditionName = hasCondition ? found[1].str() : "";
        const bool losesByIt = hasCondition && std::regex_search(text, found, loseConditions) &&
                               found[1].str().find("/" + conditionName) != std::string::npos;
        if (!aimedAt.empty()) {
            ++threatened;
            EXPECT_TRUE(losesByIt) << aimedAt.front() << " is aimed at, but the gun's loss does not lose the mission";
        }
        if (!hasCondition) continue;
        const std::string unitName = player.substr(player.rfind('/') + 1);
        // A mission fought from several positions numbers its later points.
        EXPECT_TRUE(std::regex_match(player, std::regex("/Mission/CannonPoint\\d*/" + unitName)))
            << player << ": the condition watches a unit off the gun's point";
        EXPECT_NE(text.find("{name: " + unitName + ", use: guns/gun-unit}"), std::string::npos)
            << "no gun unit stands at the point as " << unitName;
    }
    EXPECT_GE(threatened, 3);
}

}  // namespace
