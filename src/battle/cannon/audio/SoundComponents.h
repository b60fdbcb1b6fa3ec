#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
}

namespace GameCore {

/// Fades the `AudioSource` beside it out and stops it, some time after each enabling.
class AudioSourceFader : public Engine::Component {
public:
    static void Describe(Engine::Fields<AudioSourceFader>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _delay = 0;     ///< s
    float _duration = 0;  ///< s
    float _volume = 1;    ///< of the source before the fade
};

/// Sounds on contact, with a least gap between two sounds.
class CollisionSound : public Engine::Component {
public:
    static void Describe(Engine::Fields<CollisionSound>& fields);

    bool CanPlay() const;
    void OnContact(const Engine::Contact& contact) override;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    std::vector<Engine::AudioClipRef> clips;  ///< without any, the source's own
    bool playOneShot = false;
    float delay = 0;         ///< s
    float nextPlayTime = 0;  ///< s on the scaled clock
};

/// Gives the `AudioSource` beside it a random pitch at each enabling.
class RandomPith : public Engine::Component {
public:
    static void Describe(Engine::Fields<RandomPith>& fields);

protected:
    void OnEnabled() override;

private:
    float _minPith = 1;
    float _maxPith = 1;
};

}  // namespace GameCore
