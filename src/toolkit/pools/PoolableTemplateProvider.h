#pragma once

#include <typeinfo>

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// Marks the component whose class a pooled template is registered under.
class IPoolableMark {
public:
    virtual ~IPoolableMark() = default;
};

/// The templates whose instances are pooled in battle, by class and name.
class PoolableTemplateProvider : public GameSingleton<PoolableTemplateProvider> {
public:
    static constexpr const char* POOLABLE_KEY = "Poolable";

    static void Describe(Engine::Fields<PoolableTemplateProvider>& fields);

    /// The first template marked by exactly the class `T` that has this name, or any name when it is empty. Throws if
    /// there is none.
    template <class T>
    Engine::Ref<T> GetTemplate(std::string_view name = {}) const {
        return FindMark(typeid(T), name).template As<T>();
    }

    /// The templates marked by `T` or a class derived from it, in order of registration.
    template <class T>
    std::vector<Engine::Ref<T>> GetTemplates() const {
        std::vector<Engine::Ref<T>> templates;
        for (const auto& mark : _elements) {
            if (auto found = mark.template As<T>()) templates.push_back(std::move(found));
        }
        return templates;
    }

protected:
    void OnCreated() override;

private:
    void Register(const Engine::Ref<Engine::SceneObject>& template_);
    Engine::Ref<Engine::Component> FindMark(const std::type_info& type, std::string_view name) const;

    std::vector<Engine::Ref<Engine::SceneObject>> _poolableTemplates;
    std::vector<Engine::Ref<Engine::Component>> _elements;  ///< each registered template's marking component
};

}  // namespace GameCore
