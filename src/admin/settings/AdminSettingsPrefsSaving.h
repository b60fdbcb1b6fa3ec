#pragma once

#include "admin/settings/AdminSettingsBase.h"
#include "engine/core/JSONObject.h"
#include "ui/observable/ObservableList.h"

namespace Template::AdminSettings {

class AdminSettingsCollection;

/// Keeps the testers' settings in the preferences: each change is written at once, and a load puts the stored values
/// back. By default what was stored is thrown away once a run, so that settings last across scene loads, not restarts.
///
/// Stored text: one member a property, named by its key, holding the property's own JSON form:
/// {"fog": {"fog": false}, "lodBias": {"lodBias": 1.5}}.
class AdminSettingsPrefsSaving : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminSettingsPrefsSaving>& fields);

    /// The game states call it on the freshly loaded scene's saver, before the cover goes.
    void LoadFromPrefs();
    void ClearSaveData();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    void OnPropertyValueChanged(ObservableProperties::IProperty& property);
    void Watch(const PropertyActionsPtr& actions);
    void Forget(const PropertyActionsPtr& actions);

    Engine::Ref<AdminSettingsCollection> _adminSettingsCollection;
    std::string _prefsKey = "Template.AdminSettings";
    bool _discardSettingsOnRestart = true;
    bool _autoLoadOnStart = false;

    GameCore::FutureElementsSubscription<PropertyActionsPtr> _subscription;
    Engine::JSONObject _saveJson;
    bool _isLoading = false;

    /// Set when the process starts; the first load of the run clears it, whether or not anything was stored.
    struct FirstLoading {
        bool value = true;
    };
    static inline Engine::Static<FirstLoading> _isFirstLoadingSinceAppLaunch;
};

}  // namespace Template::AdminSettings
