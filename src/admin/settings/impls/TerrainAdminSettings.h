#pragma once

#include "admin/settings/AdminSettingsBase.h"

namespace Engine {
class Terrain;
}

namespace Template::AdminSettings::Impls {

/// Switches what the terrain draws, and how far its details reach.
class TerrainAdminSettings : public AdminSettingsBase {
public:
    static void Describe(Engine::Fields<TerrainAdminSettings>& fields);

protected:
    std::vector<PropertyActionsPtr> GetAdminSettings() override;

private:
    Engine::Ref<Engine::Terrain> _terrain;
};

}  // namespace Template::AdminSettings::Impls
