#pragma once

#include <string_view>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The effects that the renderer lays over the world's picture.
enum class PostEffectKind { Vignette };
ENUM_NAMES(PostEffectKind, Vignette);

/// One effect of a volume's profile.
struct PostEffect {
    static void Describe(Fields<PostEffect>& fields);

    PostEffectKind kind = PostEffectKind::Vignette;
    bool active = true;
    Color color = Color::Black;
    float intensity = 0.3f;   ///< 0 to 1, how dark the corners get
    float smoothness = 0.5f;  ///< 0 to 1, how far towards the middle it fades in
};

/// Effects laid over the world, under the interface, while its object is active and the camera that draws the screen
/// renders post-processing. Of several, the last enabled counts.
class PostProcessVolume : public Component {
public:
    static void Describe(Fields<PostProcessVolume>& fields);

    /// None if no volume is enabled.
    static Ref<PostProcessVolume> Current();

    /// The effect of the profile with that kind's name; none if the profile lacks it or no such kind is drawn.
    PostEffect* Find(std::string_view kind);

    std::vector<PostEffect> profile;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
