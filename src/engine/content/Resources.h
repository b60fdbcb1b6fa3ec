#pragma once

#include "engine/scene/SceneObject.h"

/// Templates and data assets by path, each loaded once. An absent one gives none.
namespace Engine::Resources {

/// content/templates/<path>.yaml. The result is never active: `Instantiate` it.
Ref<SceneObject> LoadTemplate(std::string_view path);

/// content/configs/<path>.yaml
Ref<DataAsset> LoadDataAsset(std::string_view path);

/// A data asset, a template, or a component on a template's root, as `T` says.
template <class T>
Ref<T> Load(std::string_view path) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        return LoadDataAsset(path).template As<T>();
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        return LoadTemplate(path);
    } else {
        const auto root = LoadTemplate(path);
        return root ? root->template Get<T>() : nullptr;
    }
}

}  // namespace Engine::Resources
