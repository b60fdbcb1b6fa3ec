/*
 * Prepares a match from its settings, runs it on the scene and shows its result.
 * LoadPvpResourcesAndPrepareInitData finds the gun templates and wraps them in factories, which
 * the init data carries; no gun is created until a factory is called with a context, an owner and
 * a position. RunPvpMatch then hands that init data to the scene's PvpController and waits for the
 * result, and ShowResultScreen presents a finished one.
 */
#include "pvp/run/PvpRunImpl.h"

#include <stdexcept>

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/records/CannonCollection.h"
#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/scene/Scenes.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/match/PvpController.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/screens/UIPvpResult.h"
#include "pvp/settings/PvpMatchSettings.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;
using Template::Tools::Task;
using PlayerSettings = PvpMatchSettings::PlayerSettings;

namespace {

std::vector<PvpPlayerLineSettings> ExtractLineSettings(const PlayerSettings& settings) {
    // The settings' creeps do not travel: a match sends none down its lines.
    std::vector<PvpPlayerLineSettings> lines;
    // Each line still gets an entry with its spawn period and an empty creep list, so the number
    // and order of the lines match the settings.
    for (const auto& line : settings.LinesSettings)
        lines.emplace_back(std::vector<PvpCreepSpawnImpl::CreepSpawnSettings>(), line.SpawnPeriodSec);
    return lines;
}

// Shared by both kinds of gun. The position is set last, when the cooldown and the owner's list of
// positions are already in the switch.
void SetupCannonPositionSwitch(PvpCannonPositionSwitch& positionSwitch, const Ref<PvpPlayer>& owner,
                               const Ref<PvpCannonPosition>& position) {
    positionSwitch.CooldownTimeSec = owner->InitData()->SwitchPositionCooldownSec();
    positionSwitch.CannonPositions().assign(owner->CannonPositions().begin(), owner->CannonPositions().end());
    positionSwitch.SetPosition(position);
}

// Keeps the match's order. The factories call it when a gun is created, since the players are
// known only from the context they are given then.
std::vector<Ref<PvpPlayer>> OthersThan(const Ref<IPvpMatchContext>& context, const Ref<PvpPlayer>& owner) {
    std::vector<Ref<PvpPlayer>> others;
    for (const auto& player : context->Players())
        if (player != owner) others.push_back(player);
    return others;
}

/// Each side of a match is its own team, also two bots of one template: the unit's own team would make them allies.
void GiveSidesTeam(const Ref<PlayerUnit>& unit, const Ref<PvpPlayer>& owner) { unit->SetTeam(owner->Team()); }

// Returns a factory that outlives this call, so it captures by value: the copied shared pointer
// keeps the settings alive, and every call builds a new gun from the same templates.
InstantiateCannon InstantiatePlayerCannon(Ref<CannonBase> cannonTemplate,
                                          PvpRunImpl::CannonComponentsTemplates templates,
                                          std::shared_ptr<const PvpMatchSettings> settings) {
    return [=](const Ref<IPvpMatchContext>& context, const Ref<PvpPlayer>& owner,
               const Ref<PvpCannonPosition>& position) -> Ref<PvpCannon> {
        const auto placement = position->GetTransform();
        const auto cannon =
            Instantiate(cannonTemplate, placement->Position(), placement->Rotation(), owner->CannonRoot());
        const auto unit = Instantiate(templates.PlayerUnitTemplate, cannon->GetTransform());
        // The team is set before the controller receives the unit, so the controller never gets it
        // with the template's own team.
        GiveSidesTeam(unit, owner);
        const auto controller = cannon.As<CannonController>();
        if (!controller) throw std::logic_error("The player's cannon in a match must be a CannonController");
        controller->SetPlayerUnit(unit);

        // The gun is set up from the captured settings and not from the owner's init data, because
        // PlayerInitData passes no crew abilities on.
        const auto& gun = settings->Player1Settings.Vuroza;
        controller->Initialize(gun.GetCannonData(), gun.Upgrades(), gun.CrewAbilities());

        // The player's template is an ordinary gun, so its match component is added here; a bot's
        // template must already carry PvpCannon_Bot.
        const auto pvpCannon = cannon->GetObject()->Add<PvpCannon_ObservablePlayer>();
        pvpCannon->SetOwner(owner);
        const auto positionSwitch = Instantiate(templates.CannonPositionSwitchTemplate, pvpCannon->GetTransform());
        pvpCannon->Set(unit, positionSwitch, controller);
        positionSwitch->Init(pvpCannon);
        SetupCannonPositionSwitch(*positionSwitch, owner, position);

        // Hidden health is handled differently on the two sides: the player's gun gets a component
        // that knows the owner and all the other players, while a bot's unit has its bar hidden.
        if (settings->HidePlayersHp)
            pvpCannon->GetObject()->Add<PvpRevealCannonHealth>()->Set(owner, OthersThan(context, owner));
        return pvpCannon;
    };
}

// Like the player's factory, it captures by value and can be called again for a new gun. The
// position switch and the unit are taken from the bot's own template instead of being created
// separately.
InstantiateCannon InstantiateBotCannon(Ref<PvpCannon_Bot> botTemplate,
                                       std::shared_ptr<const PvpMatchSettings> settings) {
    return [=](const Ref<IPvpMatchContext>& context, const Ref<PvpPlayer>& owner,
               const Ref<PvpCannonPosition>& position) -> Ref<PvpCannon> {
        const auto placement = position->GetTransform();
        const auto cannon = Instantiate(botTemplate, placement->Position(), placement->Rotation(), owner->CannonRoot());
        // The cast gives null when the owner's init data is of another kind; the check below must
        // stay ahead of the place where the pointer is dereferenced.
        const auto* initData = dynamic_cast<const PvpPlayerInitData_Bot*>(owner->InitData().get());
        // Adds the side's name to the object's, so a gun called Gun of a player called Ann becomes
        // Gun_Ann.
        cannon->GetObject()->SetName(cannon->GetObject()->Name() + "_" + owner->InitData()->PlayerName());
        cannon->SetOwner(owner);
        SetupCannonPositionSwitch(*cannon->GetCannonPositionSwitch(), owner, position);
        if (!initData) throw std::runtime_error("Init data for bots is expected to be of type PvpPlayerInitData_Bot");
        // The search includes inactive children, so a unit that is switched off in the template
        // still gets its side's team. It comes before Set, which starts from the unit's final
        // team.
        if (const auto unit = cannon->GetInChildren<PlayerUnit>(Inactive::Include)) GiveSidesTeam(unit, owner);
        cannon->Set(context, owner, context->ObservablePlayer(), OthersThan(context, owner), *initData);
        if (settings->HidePlayersHp) cannon->GetUnit()->SetHideHpBar(true);
        return cannon;
    };
}

std::shared_ptr<PvpPlayerInitData_ObservablePlayer> PlayerInitData(
    const PvpMatchSettings::PlayerSettings_Player& player, InstantiateCannon factory) {
    const auto& gun = player.Vuroza;
    // The price holds a single entry, GoldForRespawn in hard currency. Bots are given no price;
    // their init data ends with the difficulty settings instead.
    ResourcePack price;
    price.Add({ResourceType::HardCurrency, player.GoldForRespawn});
    return std::make_shared<PvpPlayerInitData_ObservablePlayer>(
        player.PlayerName, std::move(factory), gun.GetCannonData(), gun.Upgrades(), ExtractLineSettings(player),
        gun.ScoreForDestruction, gun.ScoreForHit, gun.RespawnTimeSec, gun.SwitchPositionCooldownSec, price);
}

std::shared_ptr<PvpPlayerInitData_Bot> BotInitData(const PvpMatchSettings::PlayerSettings_Bot& bot,
                                                   InstantiateCannon factory) {
    const auto& gun = bot.Vuroza;
    return std::make_shared<PvpPlayerInitData_Bot>(bot.PlayerName, std::move(factory), gun.GetCannonData(),
                                                   gun.Upgrades(), ExtractLineSettings(bot), gun.ScoreForDestruction,
                                                   gun.ScoreForHit, gun.RespawnTimeSec, gun.SwitchPositionCooldownSec,
                                                   bot.BotDifficultySettings);
}

}  // namespace

void PvpRunImpl::CannonComponentsTemplates::Describe(Fields<CannonComponentsTemplates>& fields) {
    fields.Add("PlayerUnitTemplate", &CannonComponentsTemplates::PlayerUnitTemplate)
        .Add("CannonPositionSwitchTemplate", &CannonComponentsTemplates::CannonPositionSwitchTemplate);
}

// Maps each cannon ID to its bot template. An entry exists for every bot in the settings once this
// returns, because a missing one throws.
Task<PvpRunImpl::BotTemplates> PvpRunImpl::LoadBotTemplates(PvpBotCannonTemplateReferences references,
                                                            std::shared_ptr<const PvpMatchSettings> settings) {
    BotTemplates templates;
    for (const auto& bot : settings->BotsSettings) {
        const int id = bot.Vuroza.GetCannonData().ID();
        // Bots with the same gun share one template: the IDs 3, 3 and 5 lead to two lookups and
        // two entries.
        if (templates.contains(id)) continue;
        const auto reference = references.GetCannonTemplateReference(id);
        const auto botCannon = reference ? reference->Get<PvpCannon_Bot>() : nullptr;
        // A missing reference and a template without the component both end here, so a bad setup
        // shows before the match and not when the first bot gun is created.
        if (!botCannon)
            throw std::logic_error(
                fmt::format("The bot gun template for cannon {} has no PvpCannon_Bot component", id));
        templates.emplace(id, botCannon);
    }
    co_return templates;
}

// The parameters are taken by value because a coroutine may go on after its caller's arguments are
// gone; the copies live in its frame.
Task<std::shared_ptr<const PvpRunImpl::LoadedResources>> PvpRunImpl::LoadPvpResourcesAndPrepareInitData(
    std::shared_ptr<const PvpMatchSettings> settings, CannonComponentsTemplates cannonComponentsTemplates,
    PvpBotCannonTemplateReferences botCannonTemplateReferences) {
    // Has to finish first: the at() call for each bot below relies on this map holding that bot's
    // cannon ID.
    const BotTemplates botTemplates = co_await LoadBotTemplates(botCannonTemplateReferences, settings);

    // The template is that of the artillery gun selected in the profile at this moment, while the
    // gun's data and upgrades come from the settings.
    const int cannonId = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    const auto cannonTemplate = CannonCollection::Get()->GetLODTemplate(CannonType::Artillery, cannonId);
    const auto cannonBase = cannonTemplate ? cannonTemplate->Get<CannonBase>() : nullptr;
    if (!cannonBase) throw std::logic_error(fmt::format("The template of cannon {} holds no gun", cannonId));

    const auto player = PlayerInitData(settings->Player1Settings,
                                       InstantiatePlayerCannon(cannonBase, cannonComponentsTemplates, settings));
    // The bots keep the order of the settings, and each gets a factory of its own even when two
    // share a template.
    std::vector<std::shared_ptr<const PvpPlayerInitData_Bot>> bots;
    for (const auto& bot : settings->BotsSettings)
        bots.push_back(
            BotInitData(bot, InstantiateBotCannon(botTemplates.at(bot.Vuroza.GetCannonData().ID()), settings)));

    const auto initData = std::make_shared<PvpInitData>(settings->WinSettings, player, bots);
    co_return std::make_shared<const LoadedResources>(initData, nullptr);
}

// The scene with the PvpController must already be loaded. The search also finds a controller on
// an inactive object; with none at all it throws before any match starts.
Task<std::shared_ptr<const PvpMatchResult>> PvpRunImpl::RunPvpMatch(
    std::shared_ptr<const GameCore::PvpInitData> initData) {
    const auto controller = Scenes::Find<PvpController>(Inactive::Include);
    if (!controller) throw std::logic_error("Нужно находиться на сцене с PVP.");
    co_return co_await controller->RunBattle(initData);
}

Routine PvpRunImpl::ShowResultScreen(std::shared_ptr<const PvpMatchResult_Finish> result) {
    // The condition is passed as a function, so the player's level data is read when it is called
    // and not when the state is built.
    const UIStatePtr state =
        UIStateCollection::PvpResult(result, [] { return Player::Instance()->LevelData.CanShowLevelPopup(); });
    const auto layer = UIManager::MainLayer();
    const auto screen = layer->GetElement<UIPvpResult>();
    layer->AddState(state);
    // The state is closed only after the screen has finished. The same state pointer is kept for
    // adding and closing, and the result, taken by value, stays alive across the wait.
    co_await screen->ShowResult(result);
    layer->CloseState(state);
}

}  // namespace GameCore
