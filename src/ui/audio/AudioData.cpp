#include "ui/audio/AudioData.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(AudioCollection, DataAsset);

void AudioData::Describe(Fields<AudioData>& fields) {
    fields.Add("name", &AudioData::name)
        .Add("clip", &AudioData::clip)
        .Add("clipVariants", &AudioData::clipVariants)
        .Add("volume", &AudioData::volume)
        .Add("pitchMin", &AudioData::pitchMin)
        .Add("pitchMax", &AudioData::pitchMax)
        .Add("spatial", &AudioData::spatial)
        .Add("loop", &AudioData::loop);
}

AudioClipRef AudioData::GetClip() const {
    if (clipVariants.empty()) return clip;
    if (!_randomClipSequence) {
        std::vector<AudioClipRef> clips = clipVariants;
        clips.push_back(clip);
        _randomClipSequence.emplace(std::move(clips), /*allowOvercount=*/true);
    }
    _randomClipSequence->MoveNext();
    return _randomClipSequence->Current();
}

void AudioCollection::Describe(Fields<AudioCollection>& fields) { fields.Add("sounds", &AudioCollection::sounds); }

const AudioData* AudioCollection::GetAudio(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = std::ranges::find(sounds, name, &AudioData::name);
    if (found != sounds.end()) return &*found;
    Log::Error("Audio Collection does't contain sound with name {}", name);
    return nullptr;
}

}  // namespace GameCore
