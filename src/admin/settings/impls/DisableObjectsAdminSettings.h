#pragma once

#include "admin/settings/AdminSettingsBase.h"

namespace Template::AdminSettings::Impls {

/// A switch for each named set of scene objects: on shows them, off hides them.
class DisableObjectsAdminSettings : public AdminSettingsBase {
public:
    struct DisableObjects {
        static void Describe(Engine::Fields<DisableObjects>& fields);

        std::string DisplayName;  ///< also the key
        std::string Group;
        std::vector<Engine::Ref<Engine::SceneObject>> DisableSceneObjects;  ///< at least one
    };

    static void Describe(Engine::Fields<DisableObjectsAdminSettings>& fields);

protected:
    std::vector<PropertyActionsPtr> GetAdminSettings() override;

private:
    std::vector<DisableObjects> _disableObjects;
    std::vector<PropertyActionsPtr> _settings;
};

}  // namespace Template::AdminSettings::Impls
