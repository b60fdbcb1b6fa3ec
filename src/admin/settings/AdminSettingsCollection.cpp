/*
 * Holds the registered bindings and matches their subscriptions to its own state: enabling or
 * disabling switches the whole list, and a binding that comes or goes in between is switched on
 * its own.
 */
#include "admin/settings/AdminSettingsCollection.h"

#include "engine/content/Fields.h"

namespace Template::AdminSettings {

REGISTER_TYPE(AdminSettingsCollection, Engine::Component);

void AdminSettingsCollection::Describe(Engine::Fields<AdminSettingsCollection>& fields) {}

void AdminSettingsCollection::RegisterAdminSetting(PropertyActionsPtr actions) {
    _propertyActionsCache.Add(actions);
    // A binding that comes while the collection is disabled is only stored, and OnEnabled
    // subscribes it later.
    if (IsActiveAndEnabled()) actions->Subscribe();
}

void AdminSettingsCollection::UnregisterAdminSetting(const PropertyActionsPtr& actions) {
    if (_propertyActionsCache.Remove(actions) && IsActiveAndEnabled()) actions->Unsubscribe();
}

void AdminSettingsCollection::OnEnabled() {
    for (const PropertyActionsPtr& actions : _propertyActionsCache.List()) actions->Subscribe();
}

void AdminSettingsCollection::OnDisabled() {
    for (const PropertyActionsPtr& actions : _propertyActionsCache.List()) actions->Unsubscribe();
}

}  // namespace Template::AdminSettings
