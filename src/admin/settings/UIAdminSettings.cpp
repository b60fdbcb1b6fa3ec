/*
 * Builds the settings list once, when the component starts, and takes it down when the component
 * is destroyed. Properties() collects the properties from the collection's bindings, and
 * OnStarted() groups them and creates the headers and rows in one container. A property registered
 * later gets no row, so the settings sources have to be enabled before this component starts.
 */
#include "admin/settings/UIAdminSettings.h"

#include "admin/settings/AdminSettingsCollection.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/collections/EnumerableExtensions.h"
#include "ui/observable/PropertyViewCollection.h"

using namespace Engine;
using namespace Template::ObservableProperties;

namespace Template::AdminSettings::UI {

REGISTER_TYPE(UIAdminSettings, Component);

void UIAdminSettings::Describe(Fields<UIAdminSettings>& fields) {
    fields.Required("adminSettings", &UIAdminSettings::_adminSettings)
        .Required("propertyViewTemplates", &UIAdminSettings::_propertyViewTemplates)
        .Required("groupHeaderTemplate", &UIAdminSettings::_groupHeaderTemplate)
        .Required("propertyViewsContainer", &UIAdminSettings::_propertyViewsContainer);
}

std::vector<Ref<IProperty>> UIAdminSettings::Properties() const {
    std::vector<Ref<IProperty>> properties;
    for (const PropertyActionsPtr& actions : _adminSettings->PropertyActions()) {
        // The property is not copied: a row is built on the very object that the binding holds.
        properties.emplace_back(&actions->GetProperty());
    }
    return properties;
}

void UIAdminSettings::OnStarted() {
    // A property without a group goes under no header.
    const auto groups = Tools::EnumerableExtensions::GroupByFirstSeen(Properties(), [](const Ref<IProperty>& property) {
        const auto* group = property->SingleViewData<GroupPropertyViewData>();
        return group ? group->GroupKey : std::string();
    });
    for (const auto& [key, properties] : groups) {
        if (!key.empty()) {
            // Headers and rows share a container, so the header is created before the rows that
            // belong under it.
            const Ref<Label> header = Instantiate(_groupHeaderTemplate, _propertyViewsContainer);
            header->SetText(key);
            _headerViews.push_back(header);
        }
        for (const Ref<IProperty>& property : properties) {
            // Rows are named by their keys, so that a script can find one.
            const auto view = _propertyViewTemplates->InstantiateViewForProperty(*property, _propertyViewsContainer);
            view->GetObject()->SetName(property->Key());
            _propertyViews[property] = view;
        }
    }
}

void UIAdminSettings::OnDestroyed() {
    // Both stores are emptied before their objects are destroyed, and a view that is already gone
    // is skipped.
    for (const Ref<Label>& header : std::exchange(_headerViews, {})) {
        if (header) Destroy(header->GetObject());
    }
    for (const auto& [property, view] : std::exchange(_propertyViews, {})) {
        if (view) Destroy(view->GetObject());
    }
}

}  // namespace Template::AdminSettings::UI
