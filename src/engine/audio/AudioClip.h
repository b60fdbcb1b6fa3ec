#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioClip;
class ContentNode;
namespace Synth {
struct SoundRecipe;
}

/// The type of a field that names a sound: `clip: guns/rifle`.
using AudioClipRef = std::shared_ptr<const AudioClip>;

/// A sound: content/sounds/<name>.yaml. There is one clip for each name, so handles can be compared.
/// Loading reads only the recipe; if there is a sound device, the samples are then made in the background.
class AudioClip {
public:
    /// Throws a `ContentError` if there is no such sound.
    static AudioClipRef Load(const std::string& name);
    /// A name written in content; none, and logged, where there is no such sound.
    static AudioClipRef FromContent(const ContentNode& name);

    AudioClip(std::string name, std::shared_ptr<const Synth::SoundRecipe> recipe);

    const std::string& Name() const { return _name; }
    float Length() const;  ///< s
    const std::shared_ptr<const Synth::SoundRecipe>& Recipe() const { return _recipe; }

private:
    std::string _name;
    std::shared_ptr<const Synth::SoundRecipe> _recipe;
};

}  // namespace Engine
