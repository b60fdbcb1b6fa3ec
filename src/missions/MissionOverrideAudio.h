#pragma once

#include "engine/scene/Component.h"
#include "ui/audio/AudioData.h"

namespace GameCore {

/// Beside a `Mission`: its own music and victory sound in place of the usual ones.
class MissionOverrideAudio : public Engine::Component {
public:
    static void Describe(Engine::Fields<MissionOverrideAudio>& fields);

    bool HasOverrideMusic() const { return static_cast<bool>(_overrideMusic.clip); }
    bool HasOverrideVictorySound() const { return static_cast<bool>(_overrideVictorySound.clip); }
    bool HasOverrideDefeatSound() const { return static_cast<bool>(_overrideDefeatSound.clip); }

    const AudioData& OverrideMusic() const { return _overrideMusic; }
    const AudioData& OverrideVictorySound() const { return _overrideVictorySound; }
    /// Not played: every loss has the same music.
    const AudioData& OverrideDefeatSound() const { return _overrideDefeatSound; }

protected:
    void OnStarted() override;

private:
    AudioData _overrideMusic;
    AudioData _overrideVictorySound;
    AudioData _overrideDefeatSound;
};

}  // namespace GameCore
