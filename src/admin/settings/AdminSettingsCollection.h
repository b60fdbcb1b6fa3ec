#pragma once

#include "admin/settings/AdminSettingsBase.h"
#include "ui/observable/ObservableList.h"

namespace Template::AdminSettings {

/// The bindings of every enabled settings source of a scene, in the order they came. Their listeners apply changes to
/// the game only while the collection is enabled.
class AdminSettingsCollection : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminSettingsCollection>& fields);

    void RegisterAdminSetting(PropertyActionsPtr actions);
    void UnregisterAdminSetting(const PropertyActionsPtr& actions);

    const GameCore::IObservableList<PropertyActionsPtr>& PropertyActions() const { return _propertyActionsCache; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    GameCore::ObservableList<PropertyActionsPtr> _propertyActionsCache;
};

}  // namespace Template::AdminSettings
