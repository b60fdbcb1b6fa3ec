#include "engine/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/BackgroundQueue.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr size_t ChannelCount = 96;
/// The device ramps a change of gain over one of its own periods; a cut channel is stopped after that.
constexpr float CutTime = 0.1f;  // s
/// Longer clips have a thread to themselves, so that a tap never waits for the music.
constexpr float LongestShortClip = 10.0f;  // s

/// The loudest that the mix may reach before the library's limiter, whose own ceiling is full scale: many loud sounds
/// at once turn the whole mix down to it, rather than being squashed against full scale.
constexpr float MixCeiling = 0.84f;  // -1.5 dBFS
/// How far ahead the mix's peaks are foreseen: enough to turn down before an onset, with a frame to spare.
constexpr float LookAhead = 0.05f;  // s
/// How the peaks of unrelated sounds add up: 1 as if they always met, 2 as the power of noise does.
constexpr float UnrelatedSum = 1.35f;
/// How fast the mix comes back up once the loud moment has passed.
constexpr float RecoveryRate = 20.0f;  // dB a second
/// The stretch of samples over which a clip's peak is kept.
constexpr size_t PeakBlock = 256;

size_t ToSampleBlock(double time) { return static_cast<size_t>(time * Synth::SampleRate) / PeakBlock; }

/// A clip's samples on the device, and the loudest sample in each block of them.
struct ClipState {
    std::atomic<ALuint> buffer = 0;  ///< 0 until synthesised
    std::vector<float> peaks;        ///< written before `buffer`
    float length = 0.0f;             ///< s

    /// The loudest sample between `from` and `to` seconds into the clip, wrapping round if it loops.
    float Peak(double from, double to, bool loop) const {
        if (peaks.empty()) return 0.0f;
        const size_t first = ToSampleBlock(from);
        const size_t last = ToSampleBlock(to);
        float peak = 0.0f;
        for (size_t index = first; index <= last && index < first + peaks.size(); index++) {
            if (index >= peaks.size() && !loop) break;
            peak = std::max(peak, peaks[index % peaks.size()]);
        }
        return peak;
    }
};

std::vector<float> PeaksOf(const Synth::Samples& samples) {
    const size_t step = PeakBlock * samples.channels;
    std::vector<float> peaks((samples.values.size() + step - 1) / step, 0.0f);
    for (size_t index = 0; index < samples.values.size(); index++) {
        peaks[index / step] = std::max(peaks[index / step], std::abs(samples.values[index]));
    }
    return peaks;
}

struct ChannelState {
    ALuint source = 0;
    bool isTaken = false;
    std::optional<float> stopIn;  ///< s
    /// What the channel plays, as far as the mix's headroom is concerned.
    const ClipState* clip = nullptr;
    double position = 0.0;  ///< s into the clip
    float gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;

    /// The loudest that it may sound in the next `seconds`.
    float Peak(float seconds) const {
        if (!clip || gain <= 0.0f || (!loop && position >= clip->length)) return 0.0f;
        return gain * clip->Peak(position, position + double{seconds} * pitch, loop);
    }

    bool IsFree() const {
        if (isTaken) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING;
    }
};

/// The foreseen peak of the channels that play one clip from one block of it: copies begun together.
struct InStep {
    const ClipState* clip = nullptr;
    size_t block = 0;
    float peak = 0.0f;
};

ALuint Upload(const Synth::Samples& samples) {
    std::vector<int16_t> values(samples.values.size());
    std::ranges::transform(samples.values, values.begin(), Synth::ToSixteenBits);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, samples.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, values.data(),
                 static_cast<ALsizei>(values.size() * sizeof(int16_t)), Synth::SampleRate);
    return buffer;
}

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

/// The sound library reads its level of logging at its first call; a player who sets it keeps it. It is set as the
/// program loads, while it is one thread: the environment cannot be changed safely once other threads may read it,
/// and the sound device is opened when the network's, the saves' and the renderer's threads already run.
[[maybe_unused]] const int soundLibraryLogLevel = setenv("ALSOFT_LOGLEVEL", "0", 0);

/// The sound libraries write their own lines to the terminal where a machine has no sound device: eight at each start
/// that say in their words what the game's one warning says. Asked before the sound library's first call, they keep
/// quiet.
void QuietenTheSoundLibraries() {
    static const bool quietened = [] {
        // Loaded here, the library that reaches the sound card is the one that the sound library loads after.
        using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
        if (void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
            if (setHandler) setHandler(&SayNothing);
        }
        return true;
    }();
    (void)quietened;
}

}  // namespace

struct AudioOutput::Device {
    /// Takes over `handle`. Gives none if that is null or cannot play.
    static std::unique_ptr<Device> Open(ALCdevice* handle, std::vector<ALCint> attributes) {
        if (!handle) return nullptr;
        // The limiter is what keeps many loud sounds at once from clipping.
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        ALCcontext* context = alcCreateContext(handle, attributes.data());
        if (context) return std::make_unique<Device>(handle, context);
        alcCloseDevice(handle);
        return nullptr;
    }

    Device(ALCdevice* handle, ALCcontext* context) : handle(handle), context(context) {
        alcMakeContextCurrent(context);
        alDistanceModel(AL_NONE);
        alGenFilters(1, &lowPass);
        alFilteri(lowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        for (ChannelState& channel : channels) alGenSources(1, &channel.source);
        inStep.reserve(ChannelCount);
    }

    ~Device() {
        shortClips.reset();
        longClips.reset();
        for (ChannelState& channel : channels) alDeleteSources(1, &channel.source);
        for (const auto& [name, clip] : clips) {
            const ALuint id = clip.buffer;
            alDeleteBuffers(1, &id);
        }
        alDeleteFilters(1, &lowPass);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(handle);
    }

    ALCdevice* handle;
    ALCcontext* context;
    ALuint lowPass = 0;
    std::array<ChannelState, ChannelCount> channels;
    std::map<std::string, ClipState> clips;  ///< by name
    float mixGain = 1.0f;                    ///< the headroom's, over all channels
    std::vector<InStep> inStep;              ///< the headroom's, kept so that a frame allocates nothing
    std::optional<BackgroundQueue> shortClips;
    std::optional<BackgroundQueue> longClips;
    bool isRecorder = false;
    Synth::Samples recording{.channels = 2};
};

AudioOutput::AudioOutput(std::unique_ptr<Device> device) : _device(std::move(device)) {}
AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() {
    QuietenTheSoundLibraries();
    auto device = Device::Open(alcOpenDevice(nullptr), {});
    if (!device) {
        Log::Warning("No sound device was found: the game will be silent.");
        return nullptr;
    }
    device->shortClips.emplace();
    device->longClips.emplace();
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device)));
}

std::unique_ptr<AudioOutput> AudioOutput::OpenRecorder() {
    QuietenTheSoundLibraries();
    auto device =
        Device::Open(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FREQUENCY, Synth::SampleRate, ALC_FORMAT_CHANNELS_SOFT,
                                                          ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    if (!device) throw std::runtime_error("The sound library cannot record.");
    device->isRecorder = true;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device)));
}

void AudioOutput::Prepare(const AudioClip& clip) {
    const auto [entry, isNew] = _device->clips.try_emplace(clip.Name());
    if (!isNew) return;

    entry->second.length = clip.Length();
    const BackgroundQueue::Job job = [recipe = clip.Recipe(), &state = entry->second](const std::stop_token& stop) {
        const Synth::Samples samples = Synth::Synthesise(*recipe, stop);
        state.peaks = PeaksOf(samples);
        state.buffer = Upload(samples);
    };
    if (_device->isRecorder) return job({});
    (clip.Length() > LongestShortClip ? _device->longClips : _device->shortClips)->Add(job);
}

std::optional<AudioOutput::Channel> AudioOutput::Start(const AudioClip& clip, float offset, const ChannelMix& mix) {
    Prepare(clip);
    const ClipState& clipState = _device->clips.at(clip.Name());
    const ALuint buffer = clipState.buffer;
    if (buffer == 0) return std::nullopt;
    const auto state = std::ranges::find_if(_device->channels, &ChannelState::IsFree);
    if (state == _device->channels.end()) return std::nullopt;

    const Channel channel = state - _device->channels.begin();
    state->isTaken = true;
    state->stopIn.reset();
    state->clip = &clipState;
    state->position = offset;
    alSourcei(state->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(state->source, AL_SEC_OFFSET, offset);
    Set(channel, mix);
    // Coming in at full gain in mid-wave would click; the next `Set` ramps it up. A clip made to loop begins where it
    // ends, in mid-wave.
    if (offset > 0.0f || clip.Recipe()->loop) alSourcef(state->source, AL_GAIN, 0.0f);
    alSourcePlay(state->source);
    return channel;
}

void AudioOutput::Set(Channel channel, const ChannelMix& mix) {
    ChannelState& state = _device->channels[channel];
    state.gain = mix.gain;
    state.pitch = mix.pitch;
    state.loop = mix.loop;
    const ALuint source = state.source;
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, mix.pitch);
    alSourcei(source, AL_LOOPING, mix.loop);
    // The library's space is right-handed.
    alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
    alFilterf(_device->lowPass, AL_LOWPASS_GAINHF, mix.brightness);
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(_device->lowPass));
}

void AudioOutput::Cut(Channel channel) {
    ChannelState& state = _device->channels[channel];
    alSourcef(state.source, AL_GAIN, 0.0f);
    state.gain = 0.0f;
    state.stopIn = CutTime;
    Release(channel);
}

void AudioOutput::Release(Channel channel) { _device->channels[channel].isTaken = false; }

void AudioOutput::Advance(float seconds) {
    KeepHeadroom(seconds);
    for (ChannelState& channel : _device->channels) {
        channel.position += double{seconds} * channel.pitch;
        if (!channel.stopIn || (*channel.stopIn -= seconds) > 0.0f) continue;
        alSourceStop(channel.source);
        channel.stopIn.reset();
        channel.gain = 0.0f;
    }
    if (!_device->isRecorder) return;

    std::vector<float>& values = _device->recording.values;
    const size_t from = values.size();
    const size_t count = Synth::ToSampleCount(seconds);
    values.resize(from + count * _device->recording.channels);
    alcRenderSamplesSOFT(_device->handle, values.data() + from, static_cast<ALCsizei>(count));
}

void AudioOutput::KeepHeadroom(float seconds) {
    // Copies of one clip begun together add up sample by sample. Other sounds add up by less, as their peaks seldom
    // meet: by more than their power, as noise would, so that they meet the limiter seldom.
    std::vector<InStep>& inStep = _device->inStep;
    inStep.clear();
    for (const ChannelState& channel : _device->channels) {
        const float peak = channel.Peak(LookAhead + seconds);
        if (peak <= 0.0f) continue;
        const size_t block = ToSampleBlock(channel.position);
        const auto same = std::ranges::find_if(
            inStep, [&](const InStep& step) { return step.clip == channel.clip && step.block == block; });
        if (same == inStep.end()) {
            inStep.push_back({channel.clip, block, peak});
        } else {
            same->peak += peak;
        }
    }
    float sum = 0.0f;
    for (const InStep& step : inStep) sum += std::pow(step.peak, UnrelatedSum);
    const float loudest = std::pow(sum, 1.0f / UnrelatedSum);
    const float needed = loudest > MixCeiling ? MixCeiling / loudest : 1.0f;
    const float recovered = _device->mixGain * Synth::DecibelsToGain(RecoveryRate * seconds);
    const float gain = std::min({needed, recovered, 1.0f});
    if (gain == _device->mixGain) return;
    _device->mixGain = gain;
    alListenerf(AL_GAIN, gain);
}

float AudioOutput::MixGain() const { return _device->mixGain; }

const Synth::Samples& AudioOutput::Recording() const { return _device->recording; }

}  // namespace Engine
