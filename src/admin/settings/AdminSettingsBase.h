#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/observable/PropertyActions.h"

namespace Template::AdminSettings {

class AdminSettingsCollection;

using PropertyActionsPtr = std::shared_ptr<ObservableProperties::IPropertyActions>;

/// Offers a fixed list of testers' settings, each bound to something in the game, to a collection while it is enabled.
class AdminSettingsBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminSettingsBase>& fields);

    /// Built on the first read, and the same for the component's life.
    const std::vector<PropertyActionsPtr>& PropertyActions();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Reads each initial value from the game as it is now, and binds the listener that applies a change to it.
    virtual std::vector<PropertyActionsPtr> GetAdminSettings() = 0;

private:
    Engine::Ref<AdminSettingsCollection> _adminSettingsCollection;
    std::vector<PropertyActionsPtr> _propertyActionsCache;
    bool _built = false;
};

}  // namespace Template::AdminSettings
