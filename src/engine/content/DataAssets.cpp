#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Static.h"

namespace Engine {
namespace {

/// By path; one written inside another file, by where it stands.
Static<std::multimap<std::string, std::shared_ptr<DataAsset>, std::less<>>> loaded;

Ref<DataAsset> Make(const ContentNode& node, const TypeInfo& base, const std::string& key) {
    const TypeInfo& type = Detail::ReadSubtype(node["type"], base);
    const std::shared_ptr<void> object = type.createShared();
    auto* asset = static_cast<DataAsset*>(type.CastTo(TypeOf<DataAsset>(), object.get()));
    if (!asset) node.Fail(type.name + " is not registered as a data asset");
    asset->SetAssetName(key.substr(key.rfind('/') + 1));

    // Known before it is read, so that assets can refer to each other.
    loaded->emplace(key, std::shared_ptr<DataAsset>(object, asset));
    Linker linker;
    type.Read(node.Without({"type"}), object.get(), linker);
    asset->OnLoaded();
    return asset;
}

}  // namespace

REGISTER_CONTENT("configs", ".yaml", [](const std::string& name) { Resources::LoadDataAsset(name); });

Ref<DataAsset> Resources::LoadDataAsset(std::string_view path) {
    if (const auto found = loaded->find(path); found != loaded->end()) return found->second.get();
    const std::string file = fmt::format("configs/{}.yaml", path);
    if (!Content::Exists(file)) return nullptr;
    const ContentNode node = Content::ReadYaml(file);
    const bool isAsset = node.IsMap() && node["type"];
    return isAsset ? Make(node, TypeOf<DataAsset>(), std::string(path)) : nullptr;
}

Ref<DataAsset> Detail::ReadDataAsset(const ContentNode& path, const TypeInfo& type) {
    if (path.IsMap()) return Make(path, type, path.Where());
    Content::Resolve(path, "configs", ".yaml");
    const auto asset = Resources::LoadDataAsset(path.Text());
    const DataAsset* object = asset.Get();
    if (!object || !TypeInfo::Find(typeid(*object))->DerivesFrom(type)) {
        path.Fail(fmt::format("'{}' is not a {}", path.Text(), type.name));
    }
    return asset;
}

}  // namespace Engine
