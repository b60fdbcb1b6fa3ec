/*
 * Declares the component that turns the collection's properties into headers and rows, and keeps
 * hold of both so that it can remove them.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/observable/PropertyBase.h"

namespace Engine {
// Forward declarations are enough, since the class holds these types only through Refs.
class Label;
}

namespace Template::ObservableProperties {
class PropertyViewCollection;
namespace Views {
class IPropertyView;
}
}  // namespace Template::ObservableProperties

namespace Template::AdminSettings {
class AdminSettingsCollection;
}

namespace Template::AdminSettings::UI {

/// The testers' settings list: the collection's properties as it stands at the start, a header over each group.
class UIAdminSettings : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAdminSettings>& fields);

    // Read anew from the collection at each call, so a later result can differ from the rows
    // shown.
    std::vector<Engine::Ref<ObservableProperties::IProperty>> Properties() const;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    Engine::Ref<AdminSettingsCollection> _adminSettings;
    Engine::Ref<ObservableProperties::PropertyViewCollection> _propertyViewTemplates;
    Engine::Ref<Engine::Label> _groupHeaderTemplate;
    Engine::Ref<Engine::Transform> _propertyViewsContainer;

    // Filled by OnStarted() with one header for each named group, and emptied by OnDestroyed().
    std::vector<Engine::Ref<Engine::Label>> _headerViews;
    std::map<Engine::Ref<ObservableProperties::IProperty>, Engine::Ref<ObservableProperties::Views::IPropertyView>>
        _propertyViews;
};

}  // namespace Template::AdminSettings::UI
