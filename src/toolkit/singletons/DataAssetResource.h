#pragma once

#include <stdexcept>

#include <fmt/format.h>

#include "engine/content/ContentNode.h"
#include "engine/content/Resources.h"
#include "engine/content/Types.h"
#include "engine/core/Static.h"

namespace Utils {

/// Where a class's data asset lies under content/configs/. The class declares it as
/// `static constexpr PathAttribute ResourcePath{"Ads/AppLovinConfig"};`
struct PathAttribute {
    std::string_view Path;
};

/// The asset at `T::ResourcePath`, loaded once. While there is none the result is empty and the next call tries again.
/// A class without a path throws `complaint`, with the class name in place of its braces.
template <class T>
Engine::Ref<T> LoadByPathAttribute(const char* complaint) {
    if constexpr (requires { T::ResourcePath.Path; }) {
        static Engine::Static<Engine::Ref<T>> instance;
        if (!*instance) *instance = Engine::Resources::Load<T>(T::ResourcePath.Path);
        return *instance;
    } else {
        throw std::logic_error(fmt::format(fmt::runtime(complaint), Engine::PlainTypeName(typeid(T))));
    }
}

/// A data asset of which there is one, found by its class's `PathAttribute`.
template <class T>
class DataAssetResource : public Engine::DataAsset {
public:
    static Engine::Ref<T> Instance() {
        return LoadByPathAttribute<T>(
            "Для конфига {} не задан аттрибут PathAttribute с указанием пути к конфигу в папке Resources");
    }
};

/// `T::Instance()` for a caller that cannot go on without it. One that is not there is a damaged content file, so that
/// the step that asks for it ends the game naming the file, rather than failing on every call after.
template <class T>
T& Required() {
    const Engine::Ref<T> asset = T::Instance();
    if (!asset) throw Engine::DamagedFile(fmt::format("content/configs/{}.yaml: is missing", T::ResourcePath.Path));
    return *asset;
}

}  // namespace Utils

namespace Template::Tools {

using ResourceCollectionPath = Utils::PathAttribute;

/// A `Utils::DataAssetResource` that holds a collection.
template <class T>
class ResourceCollection : public Engine::DataAsset {
public:
    static Engine::Ref<T> Instance() {
        return Utils::LoadByPathAttribute<T>(
            "Для коллекции {} не задан аттрибут ResourceCollectionPath с указанием пути к коллекции в папке Resources");
    }
};

}  // namespace Template::Tools
