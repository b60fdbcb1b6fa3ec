/*
 * Builds a component's list of bound properties once and offers it to the collection between
 * enabling and disabling. The first read of PropertyActions() calls the subclass's
 * GetAdminSettings(), and later reads return the same pointers, so what OnEnabled registers is
 * exactly what OnDisabled takes back. The typed helpers turn a value and a callback into a
 * property with its binding, ready for a subclass to return.
 */
#include "admin/settings/AdminSettingsBase.h"

#include "admin/settings/AdminSettingsCollection.h"
#include "engine/content/Fields.h"

namespace Template::AdminSettings {

REGISTER_TYPE(AdminSettingsBase, Engine::Component);

void AdminSettingsBase::Describe(Engine::Fields<AdminSettingsBase>& fields) {
    fields.Required("adminSettingsCollection", &AdminSettingsBase::_adminSettingsCollection);
}

const std::vector<PropertyActionsPtr>& AdminSettingsBase::PropertyActions() {
    // The flag, not the size of the list, tells whether the build has run, so an empty result is
    // not built again.
    if (!std::exchange(_built, true)) _propertyActionsCache = GetAdminSettings();
    return _propertyActionsCache;
}

PropertyActionsPtr AdminSettingsBase::Bool(std::string key, std::string name, std::string group, bool value,
                                           std::function<void(bool)> apply) {
    auto property = std::make_shared<ObservableProperties::PropertyBool>(
        std::move(key), value, NameAndGroup(std::move(name), std::move(group)));
    return Bind(property, [apply](auto& changed) { apply(changed.Value()); });
}

PropertyActionsPtr AdminSettingsBase::Float(std::string key, std::string name, std::string group, float value,
                                            std::function<void(float)> apply, std::optional<float> min,
                                            std::optional<float> max) {
    auto property = std::make_shared<ObservableProperties::PropertyFloat>(
        std::move(key), value, min, max, NameAndGroup(std::move(name), std::move(group)));
    return Bind(property, [apply](auto& changed) { apply(changed.Value()); });
}

PropertyActionsPtr AdminSettingsBase::Int(std::string key, std::string name, std::string group, int value,
                                          std::function<void(int)> apply) {
    // Both bounds are none, so a setting with a limited range has to clamp in its own callback.
    auto property = std::make_shared<ObservableProperties::PropertyInt>(
        std::move(key), value, std::nullopt, std::nullopt, NameAndGroup(std::move(name), std::move(group)));
    return Bind(property, [apply](auto& changed) { apply(changed.Value()); });
}

void AdminSettingsBase::OnEnabled() {
    for (const PropertyActionsPtr& actions : PropertyActions()) _adminSettingsCollection->RegisterAdminSetting(actions);
}

void AdminSettingsBase::OnDisabled() {
    // With no collection left there is nothing to unregister from.
    if (!_adminSettingsCollection) return;
    for (const PropertyActionsPtr& actions : PropertyActions()) {
        _adminSettingsCollection->UnregisterAdminSetting(actions);
    }
}

}  // namespace Template::AdminSettings
