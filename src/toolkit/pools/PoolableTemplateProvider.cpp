/*
 * Registers the marking components of pooled templates when the singleton is created, and finds
 * them by class and object name. The configured list is walked once, skipping empty entries, and
 * registration keeps one mark for each pair of class and name. Lookups scan the marks in order, so
 * with an empty name the earliest of the class wins.
 */
#include "toolkit/pools/PoolableTemplateProvider.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace GameCore {
namespace {

bool Matches(const Component& mark, const std::type_info& type, std::string_view name) {
    // `typeid` of a reference gives the runtime class, so a mark of a derived class does not match
    // its base.
    return typeid(mark) == type && (name.empty() || mark.GetObject()->Name() == name);
}

}  // namespace

REGISTER_TYPE(PoolableTemplateProvider, GameSingleton<PoolableTemplateProvider>);

void PoolableTemplateProvider::Describe(Fields<PoolableTemplateProvider>& fields) {
    fields.Add("poolableTemplates", &PoolableTemplateProvider::_poolableTemplates);
}

void PoolableTemplateProvider::OnCreated() {
    GameSingleton::OnCreated();
    for (const auto& template_ : _poolableTemplates) {
        if (template_) Register(template_);
    }
}

void PoolableTemplateProvider::Register(const Ref<SceneObject>& template_) {
    const Ref<Component> mark = template_->Get<IPoolableMark>().As<Component>();
    if (!mark) {
        Log::Warning("The template {} does not implement IPoolableMark and must not be labelled \"{}\"",
                     template_->Name(), POOLABLE_KEY);
        return;
    }

    const Component& added = *mark;
    const auto twin = std::ranges::find_if(
        _elements, [&](const Ref<Component>& known) { return Matches(*known, typeid(added), template_->Name()); });
    // A later template with the same class and name takes over the earlier one's position:
    // registering A, B and then another A leaves the new A first and B second.
    if (twin == _elements.end()) {
        _elements.push_back(mark);
    } else {
        *twin = mark;
    }
}

Ref<Component> PoolableTemplateProvider::FindMark(const std::type_info& type, std::string_view name) const {
    for (const Ref<Component>& mark : _elements) {
        if (Matches(*mark, type, name)) return mark;
    }
    throw std::logic_error(fmt::format("No template of {} named \"{}\" is registered", FullTypeName(type), name));
}

}  // namespace GameCore
