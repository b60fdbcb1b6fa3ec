/*
 * Listens to the events for units dying and being enabled, and plays a voice call when an enemy is
 * concerned. Both kinds of call pass through the same cooldown and chance test, but each keeps its
 * own last play time, so one does not silence the other. Detection calls are also held back for a
 * while after the start.
 */
#include "battle/cannon/audio/BattleAudioController.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "ui/audio/AudioManager.h"

namespace GameCore {

using namespace Engine;

void BattleAudioController::BattleAudio::Describe(Fields<BattleAudio>& fields) {
    fields.Required("audioData", &BattleAudio::_audioData)
        .Add("cooldownSec", &BattleAudio::_cooldownSec)
        .Add("Chance01", &BattleAudio::Chance01);
}

REGISTER_TYPE(BattleAudioController, Component);

void BattleAudioController::Describe(Fields<BattleAudioController>& fields) {
    fields.Required("enemyDestroyedAudio", &BattleAudioController::_enemyDestroyedAudio)
        .Required("enemyDetectedAudio", &BattleAudioController::_enemyDetectedAudio)
        .Add("ignoreEnemyDetectionStartTimeSec", &BattleAudioController::_ignoreEnemyDetectionStartTimeSec);
}

void BattleAudioController::OnEnabled() {
    BaseUnit::OnUnitDied->Subscribe(this, &BattleAudioController::OnUnitDied);
    Unit::OnUnitEnabled->Subscribe(this, &BattleAudioController::OnUnitEnabled);
}

void BattleAudioController::OnStarted() { _startTime = Time::Now(); }

void BattleAudioController::OnDisabled() {
    // Matches the subscriptions in OnEnabled, so that enabling again does not leave two handlers
    // for one event.
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    Unit::OnUnitEnabled->UnsubscribeAll(this);
}

void BattleAudioController::OnUnitDied(const Ref<BaseUnit>& died) {
    // Deaths are reported for every BaseUnit; those that are not a Unit are passed over.
    const auto unit = died.As<Unit>();
    if (!unit || unit->TeamId() != Team::EnemyId) return;
    if (unit->LastDamage() && unit->LastDamage()->IsPlayer) CheckCooldownAndPlay(_enemyDestroyedAudio);
}

void BattleAudioController::OnUnitEnabled(const Ref<Unit>& unit) {
    // Units enabled before OnStarted find no start time and stay silent. With a start at 10 s and
    // the default 5 s, an enemy enabled at 12 s is ignored and one at 15 s may be called out.
    const bool isBattleUnderWay = _startTime && Time::Now() - *_startTime >= _ignoreEnemyDetectionStartTimeSec;
    if (isBattleUnderWay && unit->TeamId() == Team::EnemyId) CheckCooldownAndPlay(_enemyDetectedAudio);
}

void BattleAudioController::PlayAudio(const AudioData& audioData) {
    if (const auto audio = AudioManager::Instance()) audio->PlaySound(audioData);
}

bool BattleAudioController::CheckCooldownAndPlay(BattleAudio& line) {
    // With a cooldown of 2 s and a call at 10 s, one at 11.5 s is refused and one at 12 s goes on
    // to the draw.
    if (line.lastPlayTime && Time::Now() - *line.lastPlayTime < line.CooldownSec()) return false;
    if (Random::Value() > line.Chance01) return false;
    PlayAudio(line.GetAudioData());
    line.lastPlayTime = Time::Now();
    return true;
}

}  // namespace GameCore
