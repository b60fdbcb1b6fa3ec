#include "admin/settings/AdminSettingsBase.h"

#include "admin/settings/AdminSettingsCollection.h"
#include "engine/content/Fields.h"

namespace Template::AdminSettings {

REGISTER_TYPE(AdminSettingsBase, Engine::Component);

void AdminSettingsBase::Describe(Engine::Fields<AdminSettingsBase>& fields) {
    fields.Required("adminSettingsCollection", &AdminSettingsBase::_adminSettingsCollection);
}

const std::vector<PropertyActionsPtr>& AdminSettingsBase::PropertyActions() {
    if (!std::exchange(_built, true)) _propertyActionsCache = GetAdminSettings();
    return _propertyActionsCache;
}

void AdminSettingsBase::OnEnabled() {
    for (const PropertyActionsPtr& actions : PropertyActions()) _adminSettingsCollection->RegisterAdminSetting(actions);
}

void AdminSettingsBase::OnDisabled() {
    if (!_adminSettingsCollection) return;
    for (const PropertyActionsPtr& actions : PropertyActions()) {
        _adminSettingsCollection->UnregisterAdminSetting(actions);
    }
}

}  // namespace Template::AdminSettings
