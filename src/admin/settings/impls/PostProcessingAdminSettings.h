#pragma once

#include "admin/settings/AdminSettingsBase.h"

namespace Engine {
class PostProcessVolume;
}

namespace Template::AdminSettings::Impls {

/// Switches the post-processing volume, and each effect of its profile that the renderer draws.
class PostProcessingAdminSettings : public AdminSettingsBase {
public:
    static void Describe(Engine::Fields<PostProcessingAdminSettings>& fields);

protected:
    std::vector<PropertyActionsPtr> GetAdminSettings() override;

private:
    Engine::Ref<Engine::PostProcessVolume> _volume;
    std::vector<PropertyActionsPtr> _settings;
};

}  // namespace Template::AdminSettings::Impls
