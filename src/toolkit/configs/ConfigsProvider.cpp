/*
 * Finds config assets by their C++ class and remembers them for the rest of the program. A look-up
 * goes to the cache first, then to the registry file named after the class, and checks what it got
 * before storing it.
 */
#include "toolkit/configs/ConfigsProvider.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/UnfitFile.h"

namespace GameCore {

using namespace Engine;

namespace {

// Shared by all look-ups and filled only by `GetConfig`, after the class check, so an entry found
// here needs no second check.
Static<std::unordered_map<std::type_index, Ref<DataAsset>>> configsCache;

Ref<DataAsset> LoadRegistered(const std::string& className) {
    return Resources::LoadDataAsset("registry/" + className);
}

}  // namespace

REGISTER_TYPE(ConfigsProvider, GameSingleton<ConfigsProvider>);

Routine ConfigsProvider::Init(std::function<void(float)>) {
    // The results are dropped here: preloading neither fills `configsCache` nor checks that a file
    // holds the class it is named after.
    for (const std::string& className : Content::List("configs/registry", ".yaml")) LoadRegistered(className);
    _isLoaded = true;
    co_return;
}

Ref<DataAsset> ConfigsProvider::GetConfig(const std::type_info& type) {
    if (const auto cached = configsCache->find(type); cached != configsCache->end()) return cached->second;

    const std::string className = PlainTypeName(type);
    const Ref<DataAsset> config = LoadRegistered(className);
    // The names must match exactly, so an asset of a derived class is refused too.
    if (!config || config->TypeName() != className) {
        // Deleted from the content, or holding another class, the class's entry leaves the step that asks for it
        // unable to finish.
        const std::string file = fmt::format("configs/registry/{}.yaml", className);
        // Throwing before the store keeps a failed look-up out of the cache; the next request
        // tries the file again.
        ThrowUnfit<std::out_of_range>(file, HoldsInstead(config ? config->TypeName() : "", className),
                                      fmt::format("{} does not hold {}", file, WithArticle(className)));
    }
    return (*configsCache)[type] = config;
}

}  // namespace GameCore
