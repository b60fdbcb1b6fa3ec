/*
 * Picks the row for a property by its runtime type. `InstantiateViewForProperty` tries one
 * template after another; the first whose property class matches is instantiated under the parent
 * and bound, and a property that matches none ends in an exception.
 */
#include "ui/observable/PropertyViewCollection.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace Template::ObservableProperties {
namespace {

/// None if the property is of another kind.
template <class TProperty, class View>
Ref<Views::IPropertyView> TryView(const Ref<View>& viewTemplate, IProperty& property, const Ref<Transform>& parent) {
    // The cast comes before `Instantiate`, so a failed attempt leaves no stray row under the
    // parent.
    auto* typed = dynamic_cast<TProperty*>(&property);
    if (!typed) return nullptr;
    const Ref<View> view = Instantiate(viewTemplate, parent);
    // Called on the concrete view, since `SetTarget` takes the typed property and not the
    // `IProperty` that came in.
    view->SetTarget(*typed);
    return view;
}

}  // namespace

REGISTER_TYPE(PropertyViewCollection, DataAsset);

void PropertyViewCollection::Describe(Fields<PropertyViewCollection>& fields) {
    fields.Required("FloatPropertyTemplate", &PropertyViewCollection::FloatPropertyTemplate)
        .Required("FloatSliderPropertyTemplate", &PropertyViewCollection::FloatSliderPropertyTemplate)
        .Required("IntPropertyTemplate", &PropertyViewCollection::IntPropertyTemplate)
        .Required("StringPropertyTemplate", &PropertyViewCollection::StringPropertyTemplate)
        .Required("TogglePropertyTemplate", &PropertyViewCollection::TogglePropertyTemplate);
}

Ref<Views::IPropertyView> PropertyViewCollection::InstantiateViewForProperty(IProperty& property,
                                                                             const Ref<Transform>& parent) const {
    // The four classes are unrelated, so at most one cast succeeds and the order does not affect
    // the result. A new kind of property needs its own line here, or it reaches the throw.
    if (auto view = TryView<PropertyFloat>(FloatPropertyTemplate, property, parent)) return view;
    if (auto view = TryView<PropertyInt>(IntPropertyTemplate, property, parent)) return view;
    if (auto view = TryView<PropertyString>(StringPropertyTemplate, property, parent)) return view;
    if (auto view = TryView<PropertyBool>(TogglePropertyTemplate, property, parent)) return view;
    throw std::logic_error("Property view not registered for " + PlainTypeName(typeid(property)));
}

}  // namespace Template::ObservableProperties
