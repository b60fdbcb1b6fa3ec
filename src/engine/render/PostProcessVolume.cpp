/*
 * Keeps the enabled post-processing volumes in a roster, whose latest is the current one, and
 * looks up effects in a volume's profile by the name of their kind.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/content/Fields.h"
#include "engine/render/Roster.h"

namespace Engine {

REGISTER_TYPE(PostProcessVolume, Component);

void PostEffect::Describe(Fields<PostEffect>& fields) {
    fields.Required("kind", &PostEffect::kind)
        .Add("active", &PostEffect::active)
        .Add("color", &PostEffect::color)
        .Add("intensity", &PostEffect::intensity)
        .Add("smoothness", &PostEffect::smoothness);
}

void PostProcessVolume::Describe(Fields<PostProcessVolume>& fields) {
    fields.Add("profile", &PostProcessVolume::profile);
}

Ref<PostProcessVolume> PostProcessVolume::Current() { return Roster<PostProcessVolume>::Latest(); }

PostEffect* PostProcessVolume::Find(std::string_view kind) {
    // The name must match exactly, and the first of several wins. An inactive effect is found too,
    // so callers check `active` themselves. The pointer holds only until the profile's list
    // changes.
    const auto found =
        std::ranges::find_if(profile, [&](const PostEffect& effect) { return EnumName(effect.kind) == kind; });
    return found == profile.end() ? nullptr : &*found;
}

void PostProcessVolume::OnEnabled() { Roster<PostProcessVolume>::Join(this); }

void PostProcessVolume::OnDisabled() { Roster<PostProcessVolume>::Leave(this); }

}  // namespace Engine
