/*
 * Mirrors property changes into one JSON text under _prefsKey and plays it back on a load. While
 * enabled it listens to the properties that the collection's list hands it; a change goes into
 * _saveJson and the whole text is stored. LoadFromPrefs() feeds the stored members back with
 * _isLoading set, so the changes it causes are not written again.
 */
#include "admin/settings/AdminSettingsPrefsSaving.h"

#include "admin/settings/AdminSettingsCollection.h"
#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"

using namespace Engine;
using Template::ObservableProperties::IProperty;

namespace Template::AdminSettings {

REGISTER_TYPE(AdminSettingsPrefsSaving, Component);

void AdminSettingsPrefsSaving::Describe(Fields<AdminSettingsPrefsSaving>& fields) {
    fields.Required("adminSettingsCollection", &AdminSettingsPrefsSaving::_adminSettingsCollection)
        .Add("prefsKey", &AdminSettingsPrefsSaving::_prefsKey)
        .Add("discardSettingsOnRestart", &AdminSettingsPrefsSaving::_discardSettingsOnRestart)
        .Add("autoLoadOnStart", &AdminSettingsPrefsSaving::_autoLoadOnStart);
}

void AdminSettingsPrefsSaving::OnEnabled() {
    _subscription = GameCore::ApplyToAllFutureElements(
        _adminSettingsCollection->PropertyActions(), this,
        {.OnAdd = [this](const PropertyActionsPtr& actions) { Watch(actions); },
         .OnRemove = [this](const PropertyActionsPtr& actions) { Forget(actions); }});
}

void AdminSettingsPrefsSaving::OnDisabled() {
    if (_adminSettingsCollection) {
        GameCore::ApplyToAllFutureElements_Cancel(_adminSettingsCollection->PropertyActions(), _subscription);
    }
}

void AdminSettingsPrefsSaving::OnStarted() {
    if (_autoLoadOnStart) LoadFromPrefs();
}

void AdminSettingsPrefsSaving::Watch(const PropertyActionsPtr& actions) {
    actions->GetProperty().AddValueChangedEventListener(this, &AdminSettingsPrefsSaving::OnPropertyValueChanged);
}

void AdminSettingsPrefsSaving::Forget(const PropertyActionsPtr& actions) {
    actions->GetProperty().RemoveValueChangedEventListener(this, &AdminSettingsPrefsSaving::OnPropertyValueChanged);
}

void AdminSettingsPrefsSaving::LoadFromPrefs() {
    // Left set by a first load that found nothing, the flag would throw away this run's own changes at the next one.
    const bool firstLoading = std::exchange(_isFirstLoadingSinceAppLaunch->value, false);
    if (!Preferences::HasKey(_prefsKey)) return;
    // With discarding on, the first load of a run deletes the text and leaves the properties as
    // they are. The second finds the flag false and restores what this run has stored.
    if (_discardSettingsOnRestart && firstLoading) {
        ClearSaveData();
        return;
    }
    _isLoading = true;
    try {
        // Text that does not parse counts as an empty object: no property is touched.
        _saveJson = JSONObject::Parse(Preferences::GetString(_prefsKey)).value_or(JSONObject());
        // The loop goes over the properties, so a stored member that no present property asks for
        // stays in _saveJson and is written again with the next change.
        for (const PropertyActionsPtr& actions : _adminSettingsCollection->PropertyActions().List()) {
            IProperty& property = actions->GetProperty();
            if (const auto member = _saveJson.GetObject(property.Key())) property.FromJson(*member);
        }
    } catch (...) {
        // The flag must fall on a throw too, or OnPropertyValueChanged would ignore every later
        // change.
        _isLoading = false;
        throw;
    }
    _isLoading = false;
}

void AdminSettingsPrefsSaving::OnPropertyValueChanged(IProperty& property) {
    if (_isLoading) return;
    _saveJson.Add(property.Key(), property.ToJson());
    Preferences::SetString(_prefsKey, _saveJson.ToString());
    Preferences::CommitThisFrame();
}

void AdminSettingsPrefsSaving::ClearSaveData() {
    // The copy in memory goes as well, or the next change would store the old members again.
    _saveJson = JSONObject();
    Preferences::DeleteKey(_prefsKey);
    Preferences::CommitThisFrame();
}

}  // namespace Template::AdminSettings
