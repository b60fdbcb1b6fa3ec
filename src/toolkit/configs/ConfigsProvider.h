#pragma once

#include <functional>
#include <typeinfo>

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// The registry of config assets, one of each class: content/configs/registry/<class>.yaml.
class ConfigsProvider : public GameSingleton<ConfigsProvider> {
public:
    /// The asset of exactly this class, loaded on first use. Throws if there is none.
    template <class T>
    static Engine::Ref<T> GetConfig() {
        return GetConfig(typeid(T)).template As<T>();
    }

    /// Loads the whole registry in one step, so that no later look-up has to. `progress` is never called.
    Engine::Routine Init(std::function<void(float)> progress = {});
    bool IsLoaded() const { return _isLoaded; }

private:
    static Engine::Ref<Engine::DataAsset> GetConfig(const std::type_info& type);

    bool _isLoaded = false;
};

}  // namespace GameCore
