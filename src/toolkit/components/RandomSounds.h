#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
}

namespace Template::Tools {

/// Plays one of its clips on each contact, once the object has had time to settle. In content: `ToolsCollisionSound`.
class CollisionSound : public Engine::Component {
public:
    static void Describe(Engine::Fields<CollisionSound>& fields);

    void OnContact(const Engine::Contact& contact) override;

protected:
    void OnStarted() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSouce;
    std::vector<Engine::AudioClipRef> _clips;
    float _startDelaySec = 1.0f;
    float _timeStart = 0.0f;  ///< s on the scaled clock
};

/// Plays one of its clips on request, or whenever it is enabled.
class PlayRandomAudioClip : public Engine::Component {
public:
    static void Describe(Engine::Fields<PlayRandomAudioClip>& fields);

    void PlayRandom();

protected:
    void OnEnabled() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    bool _playWhenEnabled = false;
    float _volume = 1.0f;  ///< scales the source's
    std::vector<Engine::AudioClipRef> _clips;
};

}  // namespace Template::Tools

namespace Orbisk {

/// Plays one of its clips at creation.
class RandomSound : public Engine::Component {
public:
    static void Describe(Engine::Fields<RandomSound>& fields);

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSouce;
    std::vector<Engine::AudioClipRef> _clips;
};

}  // namespace Orbisk
