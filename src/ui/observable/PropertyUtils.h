#pragma once

#include "toolkit/reflection/ReflectionTools.h"
#include "ui/observable/views/PropertyView.h"

/// Operations on all the properties that an object hands out by accessors. Its class lists them in `PublicMembers()`.
namespace Template::ObservableProperties::PropertyUtils {

/// An accessor that holds none gives a null entry.
template <class Object>
std::vector<IProperty*> GetProperties(Object& object) {
    return Tools::ReflectionTools::GetValuesForTProperties<IProperty>(object);
}

template <class Object>
std::vector<Views::IPropertyView*> GetPropertyViews(Object& object) {
    return Tools::ReflectionTools::GetValuesForTProperties<Views::IPropertyView>(object);
}

/// One member a key; of two properties with one key the later wins.
template <class Object>
Engine::JSONObject AllPropertiesToJson(Object& object) {
    Engine::JSONObject json;
    for (const IProperty* property : GetProperties(object)) {
        if (property) Tools::Json::SerializableExtensions::CopyFields(json, property->ToJson());
    }
    return json;
}

}  // namespace Template::ObservableProperties::PropertyUtils
