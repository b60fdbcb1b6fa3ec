/*
 * Offers one switch for the object that carries the post-processing volume, then one for each
 * listed effect that the volume has. The properties are built at the first request and kept, with
 * their starting states read at that moment.
 */
#include "admin/settings/impls/PostProcessingAdminSettings.h"

#include "engine/content/Fields.h"
#include "engine/render/PostProcessVolume.h"

using namespace Engine;

namespace Template::AdminSettings::Impls {
namespace {

constexpr const char* PostProcessingGroup = "Post Processing";
constexpr const char* GlobalVolume = "Global Volume";
/// In the order the list shows them; only those the renderer draws get a switch.
constexpr const char* EffectKinds[] = {"Color Adjustments", "Depth of Field",  "Bloom",
                                       "Vignette",          "Lens Distortion", "Tonemapping"};

}  // namespace

REGISTER_TYPE(PostProcessingAdminSettings, AdminSettingsBase);

void PostProcessingAdminSettings::Describe(Fields<PostProcessingAdminSettings>& fields) {
    fields.Required("volume", &PostProcessingAdminSettings::_volume);
}

std::vector<PropertyActionsPtr> PostProcessingAdminSettings::GetAdminSettings() {
    if (!_settings.empty()) return _settings;
    const Ref<SceneObject> volumeObject = _volume->GetObject();
    _settings.push_back(Bool(GlobalVolume, GlobalVolume, PostProcessingGroup, volumeObject->IsActiveSelf(),
                             [volumeObject](bool active) {
                                 if (volumeObject) volumeObject->SetActive(active);
                             }));
    for (const char* kind : EffectKinds) {
        const PostEffect* effect = _volume->Find(kind);
        // An effect the volume does not have gets no switch, so the list can be shorter than
        // EffectKinds.
        if (!effect) continue;
        const Ref<PostProcessVolume> volume = _volume;
        const std::string kindName = kind;
        _settings.push_back(Bool(kind, kind, PostProcessingGroup, effect->active, [volume, kindName](bool active) {
            // The effect is looked up by name at each change, so the callback holds no pointer
            // into the volume that could go stale. If the volume or the effect is missing, the
            // change does nothing.
            if (PostEffect* changed = volume ? volume->Find(kindName) : nullptr) changed->active = active;
        }));
    }
    return _settings;
}

}  // namespace Template::AdminSettings::Impls
