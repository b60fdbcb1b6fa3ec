#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "ui/audio/AudioData.h"

namespace GameCore {

class BaseUnit;
class Unit;

/// Calls out the enemies that appear, and those that the player destroys.
class BattleAudioController : public Engine::Component {
public:
    /// One call, and how often it is made.
    struct BattleAudio {
        static void Describe(Engine::Fields<BattleAudio>& fields);

        const AudioData& GetAudioData() const { return _audioData; }
        /// The least time between two calls, s.
        float CooldownSec() const { return _cooldownSec; }
        void SetCooldownSec(float seconds) { _cooldownSec = seconds; }

        AudioData _audioData;
        float _cooldownSec = 2;
        float Chance01 = 1;
        std::optional<float> lastPlayTime;  ///< s on the scaled clock
    };

    static void Describe(Engine::Fields<BattleAudioController>& fields);

    BattleAudio& EnemyDestroyedAudio() { return _enemyDestroyedAudio; }
    BattleAudio& EnemyDetectedAudio() { return _enemyDetectedAudio; }

    void PlayAudio(const AudioData& audioData);
    /// Whether it has played. A lost draw starts no cooldown.
    bool CheckCooldownAndPlay(BattleAudio& line);

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);
    void OnUnitEnabled(const Engine::Ref<Unit>& unit);

    BattleAudio _enemyDestroyedAudio;
    BattleAudio _enemyDetectedAudio;
    float _ignoreEnemyDetectionStartTimeSec = 5;

    std::optional<float> _startTime;  ///< s on the scaled clock
};

}  // namespace GameCore
