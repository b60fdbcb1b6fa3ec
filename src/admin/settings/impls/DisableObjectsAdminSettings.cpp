/*
 * Builds one on/off property for each configured set of scene objects and keeps the list in
 * _settings, so that later requests return the same properties. Switching a property runs a
 * callback that passes the new state to the objects of its set.
 */
#include "admin/settings/impls/DisableObjectsAdminSettings.h"

#include "engine/content/Fields.h"

using namespace Engine;
using namespace Template::ObservableProperties;

namespace Template::AdminSettings::Impls {

REGISTER_TYPE(DisableObjectsAdminSettings, AdminSettingsBase);

void DisableObjectsAdminSettings::DisableObjects::Describe(Fields<DisableObjects>& fields) {
    fields.Required("DisplayName", &DisableObjects::DisplayName)
        .Add("Group", &DisableObjects::Group)
        .Required("DisableSceneObjects", &DisableObjects::DisableSceneObjects);
}

void DisableObjectsAdminSettings::Describe(Fields<DisableObjectsAdminSettings>& fields) {
    fields.Add("disableObjects", &DisableObjectsAdminSettings::_disableObjects);
}

std::vector<PropertyActionsPtr> DisableObjectsAdminSettings::GetAdminSettings() {
    // An empty result is not remembered: with no usable record, the loop runs again at the next
    // call.
    if (!_settings.empty()) return _settings;
    for (const DisableObjects& record : _disableObjects) {
        // A record without objects has nothing to switch, and so no property.
        if (record.DisableSceneObjects.empty()) continue;
        const Ref<SceneObject> first = record.DisableSceneObjects.front();
        const auto objects = record.DisableSceneObjects;
        // The switch starts from the first object alone: if that one is active and two others are
        // hidden, it starts as on. A null first object reads as off.
        _settings.push_back(Bool(record.DisplayName, record.DisplayName, record.Group, first && first->IsActiveSelf(),
                                 [objects](bool active) {
                                     for (const Ref<SceneObject>& object : objects) {
                                         if (object) object->SetActive(active);
                                     }
                                 }));
    }
    return _settings;
}

}  // namespace Template::AdminSettings::Impls
