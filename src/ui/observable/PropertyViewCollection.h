#pragma once

#include "ui/observable/views/ControlViews.h"
#include "ui/observable/views/FieldViews.h"

namespace Template::ObservableProperties {

/// The template of the row for each kind of property.
class PropertyViewCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<PropertyViewCollection>& fields);

    /// A bound view, as the last child of `parent`. A float gets a field, never the slider. Throws for a property that
    /// is not a float, an integer, a text or a flag.
    Engine::Ref<Views::IPropertyView> InstantiateViewForProperty(IProperty& property,
                                                                 const Engine::Ref<Engine::Transform>& parent) const;

    Engine::Ref<Views::FloatFieldPropertyView> FloatPropertyTemplate;
    Engine::Ref<Views::FloatSliderPropertyView> FloatSliderPropertyTemplate;
    Engine::Ref<Views::IntFieldPropertyView> IntPropertyTemplate;
    Engine::Ref<Views::StringFieldPropertyView> StringPropertyTemplate;
    Engine::Ref<Views::TogglePropertyView> TogglePropertyTemplate;
};

}  // namespace Template::ObservableProperties
