#include "game/flow/pvp/State_PVP.h"

#include <stdexcept>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "engine/Application.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "pvp/configs/PvpBotPowerConfig.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/configs/PvpPlayerNamesConfig.h"
#include "pvp/match/PvpController.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/run/PvpPremiumController.h"
#include "pvp/run/PvpTestStarter.h"
#include "pvp/screens/UIPvpRespawn.h"
#include "pvp/screens/UIPvpResult.h"
#include "pvp/settings/PvpMatchSettings.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/maths/MathUtils.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UIElementsProvider.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float BattleMusicFadeSec = 4;
constexpr int InterstitialsAboveLevelCount = 6;

std::string JoinUpgrades(const UpgradesLevels& upgrades) {
    std::vector<std::string> parts;
    for (const auto& [type, level] : upgrades) parts.push_back(fmt::format("{0}_{1}", EnumName(type), level));
    return fmt::format("{}", fmt::join(parts, ", "));
}

std::string JoinCrew(const CrewAbilityValues& crew) {
    std::vector<std::string> parts;
    for (const auto& [type, value] : crew) parts.push_back(fmt::format("{0}_{1}", EnumName(type), value));
    return fmt::format("{}", fmt::join(parts, ", "));
}

CannonKey PlayerCannonKey(const PvpMatchSettings& settings) {
    return {CannonType::Artillery, settings.Player1Settings.Vuroza.GetCannonData().ID()};
}

}  // namespace

State_PVP::State_PVP(std::shared_ptr<PvpMatchSettings> matchSettings, bool useSettingsFromTestScene)
    : _matchSettings(std::move(matchSettings)), _useSettingsFromTestScene(useSettingsFromTestScene) {}

State_PVP::State_PVP(std::shared_ptr<PvpMatchSettings> matchSettings,
                     std::shared_ptr<const PvpRunImpl::LoadedResources> loadedResources)
    : _matchSettings(std::move(matchSettings)), _isRestart(true), _loadedResources(std::move(loadedResources)) {}

Routine State_PVP::Enter() {
    const Ref<UICoverMain> cover = GameManager::Instance()->ShowLoadingCover("Pvp");
    cover->InitializeDefaultAnimation();
    co_await While([cover] { return cover->IsPlaying(); });

    UIManager::MainLayer()->Clean();
    Log::Info("Loading PVP scene...");
    co_await SceneManager::Instance()->LoadPvpSceneAsync([cover](float p) { cover->SetProgress(0.5f + 0.5f * p); });
    Log::Info("PVP scene loaded.");
    co_await ConfigsProvider::Instance()->Init();
    Effects::FillPool();
    PhysicsBullet::FillBulletPools();

    if (_useSettingsFromTestScene) CompleteSettingsFromTestScene();
    if (!_matchSettings) throw std::logic_error("A match needs its settings");

    if (!_isRestart) {
        Log::Info("Loading PVP resources...");
        const auto collection = PvpCollection::Instance();
        _loadedResources = co_await PvpRunImpl::LoadPvpResourcesAndPrepareInitData(
            _matchSettings, collection->CannonComponentsTemplates(), collection->BotCannonTemplateReferences());
        Log::Info("PVP resources loaded.");
    }
    co_await SpawnGunsUnderCover(cover);
    // The match's screens are made once it is paid for, each the first time that it shows: their templates, and what
    // those name, are read here, so that a damaged one ends the load before then.
    const UIStatePtr match = UIStateCollection::BattleStateBase();
    match->AddState(UIStateCollection::UICannonPvp(nullptr, nullptr, nullptr));
    match->AddState(UIState::Of(
        {UIKey<UIPlayerDamaged>(), UIKey<UICannonTransition>(), UIKey<UIPvpRespawn>(), UIKey<UIPvpResult>()}));
    UIElementsSimpleProvider::ReadAhead(*match);
    // Paid once the match is loaded whole, its guns too: a damaged file or a mistake in content met while it loads
    // ends the game, and the player would lose the energy for a match that never began.
    if (!Application::Current().IsEnding()) Player::Resources().Subtract(_price);

    cover->SetProgress(1);
    AudioManager& audio = *AudioManager::Instance();
    audio.SceneSFX().SetVolumeOverrideMultiplier(1);
    audio.PlayMusicWithFade("Battle", BattleMusicFadeSec);
    cover->Hide();
    if (const auto premium = PvpPremiumController::Instance()) premium->TrackPvpStart(PlayerCannonKey(*_matchSettings));

    // The match is play: a mistake in content met there is logged and the match goes on.
    const PlayWithinLoadingStep play;
    co_await RunMatch();
}

Routine State_PVP::SpawnGunsUnderCover(Ref<UICoverMain> cover) {
    const auto controller = Scenes::Find<PvpController>(Inactive::Include);
    if (!controller) co_return;
    controller->SetUpSides(_loadedResources->GetPvpInitData());
    // The match's clock stands from here, as the card that opens it holds it anyway: nothing moves meanwhile.
    const float scale = Time::Scale();
    Time::SetScale(0);
    co_await NextFrame;
    co_await cover->HoldWhileWorldUndrawn();
    Time::SetScale(scale);
}

Routine State_PVP::RunMatch() {
    // The reward is paid the moment the match is decided, as a mission's win is, so that no kill during the finishing
    // message can lose it; the result screen then shows what is paid already.
    _paidReward.reset();
    const auto controller = Scenes::Find<PvpController>(Inactive::Include);
    const Subscription decided = controller ? controller->MatchDecidedEvent.Subscribe(
                                                  this,
                                                  [this](std::shared_ptr<const PvpMatchResult_Finish> finish) {
                                                      PayReward(*finish);
                                                      _paidReward = std::move(finish);
                                                  })
                                            : Subscription();
    const auto result = co_await PvpRunImpl::RunPvpMatch(_loadedResources->GetPvpInitData());
    if (controller) controller->MatchDecidedEvent.Unsubscribe(decided);
    Time::SetScale(1);

    const auto finish = std::dynamic_pointer_cast<const PvpMatchResult_Finish>(result);
    GameMetrics::SendPvpFinish(_matchSettings->Player1Settings.Vuroza.GetCannonData().ID(),
                               finish ? std::optional<int>(finish->ObservablePlayer().Rank) : std::nullopt);

    if (std::dynamic_pointer_cast<const PvpMatchResult_Restart>(result)) {
        GameManager::SetGameState(std::make_shared<State_PVP>(_matchSettings, _loadedResources));
        co_return;
    }
    if (finish) {
        if (_paidReward != finish) PayReward(*finish);
        co_await PvpRunImpl::ShowResultScreen(finish);
    } else if (!std::dynamic_pointer_cast<const PvpMatchResult_Leave>(result)) {
        throw std::logic_error("This match result is not implemented");
    }
    _loadedResources->Release();
    Log::Info("PVP resources released.");
    co_await ShowInterstitial();
    GameManager::SetGameState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
}

void State_PVP::PayReward(const PvpMatchResult_Finish& finish) {
    Player::Resources().Merge(finish.Reward);
    // The energy is paid already: the reward reaches the disk now, as a mission's win does, since this frame takes the
    // duel's screens away, and a kill as it is drawn must not take the reward. What the rest of the frame writes
    // follows at its end.
    Preferences::Commit();
    Preferences::CommitThisFrame();
}

void State_PVP::CompleteSettingsFromTestScene() {
    if (const auto starter = Scenes::Find<PvpTestStarter>(Inactive::Include)) {
        _matchSettings = std::make_shared<PvpMatchSettings>(starter->MatchSettings());
    } else {
        Log::Error("Пытаемся использовать настройки с тестовой сцены, но на сцене не найден PvpTestStarter.");
        if (!_matchSettings) return;
    }
    CompletePlayerCannon();
    GiveBotNames();
    ChooseBots();
}

void State_PVP::CompletePlayerCannon() {
    // The scene's name for the player is a word of one language; the places show the player's own.
    _matchSettings->Player1Settings.PlayerName = Loc::Localized("PVP/You");
    auto& gun = _matchSettings->Player1Settings.Vuroza;
    const int cannonId = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    gun.CannonData = CannonsConfig::Instance()->GetData(CannonType::Artillery, cannonId);
    gun.SetUpgrades(UpgradeHelper::GetActualPlayerUpgrades(CannonType::Artillery, cannonId));
    gun.SetCrewAbilities(CrewHelper::GetCurrentCrewAbilitiesValues());
}

void State_PVP::GiveBotNames() {
    auto& bots = _matchSettings->BotsSettings;
    const auto names =
        MathUtils::Random(PvpCollection::Instance()->PlayerNames()->PlayerNames(), static_cast<int>(bots.size()));
    for (size_t i = 0; i < bots.size() && i < names.size(); ++i) bots[i].SetBotName(names[i]);
}

void State_PVP::ChooseBots() {
    const auto collection = PvpCollection::Instance();
    const auto& powerConfig = *collection->BotPowerConfig();
    auto& gun = _matchSettings->Player1Settings.Vuroza;
    const int power = powerConfig.CalculatePower(*gun.CannonData, gun.Upgrades(), gun.CrewAbilities());
    Log::Info("Player power {0}, upgrades: {1}, crew abilities {2}", power, JoinUpgrades(gun.Upgrades()),
              JoinCrew(gun.CrewAbilities()));

    const auto premium = PvpPremiumController::Instance();
    const bool premiumSimplified = premium && premium->CheckUsePvpPremiumMultipliers(PlayerCannonKey(*_matchSettings));
    Log::Info("Using premium-simplified bots: {}", premiumSimplified ? "True" : "False");

    auto& bots = _matchSettings->BotsSettings;
    const auto suitable = powerConfig.GetSuitableBots(power, premiumSimplified);
    if (suitable.empty()) {
        // Energy is spent by now: the scene's own guns play rather than no match at all.
        Log::Error("The bot sheet gives no rows for power {}; the scene's bots keep their guns", power);
        return;
    }
    const auto picked = MathUtils::Random(suitable, static_cast<int>(bots.size()));
    for (size_t i = 0; i < bots.size(); ++i) {
        const BotsRowData& row =
            i < picked.size() ? picked[i] : picked[Random::Range(0, static_cast<int>(picked.size()))];
        auto& botGun = bots[i].Vuroza;
        botGun.CannonData = CannonsConfig::Instance()->GetData(CannonType::Artillery, row.CannonId);
        UpgradesLevels& levels = botGun.Upgrades();
        levels.insert_or_assign(UpgradeType::Reload, row.ReloadUpgrade);
        levels.insert_or_assign(UpgradeType::Armor, row.ArmorUpgrade);
        levels.insert_or_assign(UpgradeType::Ammunition, row.AmmunitionUpgrade);
        levels.insert_or_assign(UpgradeType::Damage, row.DamageUpgrade);
        levels.insert_or_assign(UpgradeType::MuzzleBrake, row.CritDamageUpgrade);
        levels.insert_or_assign(UpgradeType::CritChance, row.CritChanceUpgrade);
        Log::Info("Player name {0}, power {1}, cannon id {2}, upgrades: {3}", bots[i].PlayerName, row.Power,
                  row.CannonId, JoinUpgrades(levels));
    }
}

Routine State_PVP::ShowInterstitial() {
    const auto ads = GameManager::Instance()->AdsManager();
    if (!ads || CampaignManager::GetTotalLevelCount(1, MissionMode::Main) <= InterstitialsAboveLevelCount ||
        Vuroza::Shop::NoAdsPurchaseController::IsAdsDisabled() || !ads->CanShowInterstitialByTime()) {
        co_return;
    }
    if (ABTestGroup::GetUserGroupType() == AB_GroupType::GROUP_A) {
        const AdsResult result = co_await ads->TryShowInterstitial(false, "Interstitial_Ad");
        if (result != AdsResult::Failed) GameMetrics::SendInterstitialAds(MissionMode::PVP, true);
    } else {
        const AdsResult result = co_await ads->TryShowRewarded(false, "Rewarded_Ad");
        GameMetrics::SendRewardedAds(GameMetrics::RewardedAdsType::AfterMission, result);
        ads->CountInPlaceOfInterstitial(result);
    }
}

}  // namespace GameCore
