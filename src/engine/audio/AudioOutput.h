#pragma once

#include <memory>
#include <optional>

#include "engine/audio/synth/Samples.h"
#include "engine/core/Maths.h"

namespace Engine {

class AudioClip;

/// How a channel is heard.
struct ChannelMix {
    float gain = 1.0f;
    float pitch = 1.0f;
    float brightness = 1.0f;      ///< gain of the high frequencies
    Vector3 direction = Forward;  ///< in the listener's space
    bool loop = false;
};

/// The sound device: a fixed number of channels, each playing one clip. It knows nothing of scenes or of the clock.
class AudioOutput {
public:
    using Channel = size_t;

    /// The machine's default device; warns and gives none if there is none.
    static std::unique_ptr<AudioOutput> OpenDevice();
    /// An output that mixes into `Recording()` as `Advance` is called. It synthesises on the calling thread.
    static std::unique_ptr<AudioOutput> OpenRecorder();
    ~AudioOutput();

    /// Has the clip synthesised in the background, unless that is already done or under way.
    void Prepare(const AudioClip& clip);
    /// Plays the clip from `offset` seconds. Gives no channel while the clip is not ready or all are taken.
    std::optional<Channel> Start(const AudioClip& clip, float offset, const ChannelMix& mix);
    void Set(Channel channel, const ChannelMix& mix);
    /// Gives the channel back and silences it, without a click.
    void Cut(Channel channel);
    /// Gives the channel back and lets its clip play out.
    void Release(Channel channel);

    /// Moves the channels on by `seconds`, first turning the whole mix down as far as the loudest of them need.
    void Advance(float seconds);
    /// What the mix is turned down by, for its headroom: 1 while it has room enough.
    float MixGain() const;
    const Synth::Samples& Recording() const;

private:
    struct Device;

    void KeepHeadroom(float seconds);

    explicit AudioOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

}  // namespace Engine
