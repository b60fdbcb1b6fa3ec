#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/UnfitFile.h"
#include "engine/core/Static.h"

namespace Engine {
namespace {

using Loaded = std::multimap<std::string, std::shared_ptr<DataAsset>, std::less<>>;

/// By path; one written inside another file, by where it stands.
Static<Loaded> loaded;
/// Those written inside another file. Each reading of that file makes its own, so every scene load would add more: one
/// goes once no handle points to it any longer, as nothing can reach it then.
Static<std::vector<Loaded::iterator>> written;
/// How many assets are being read, one inside another; those have no handle yet.
int reading = 0;

void ForgetUnreachable() {
    std::erase_if(*written, [](const Loaded::iterator& entry) {
        if (Detail::LifeOf(entry->second.get())->readers > 0) return false;
        loaded->erase(entry);
        return true;
    });
}

Ref<DataAsset> Make(const ContentNode& node, const TypeInfo& base, const std::string& key, bool isWritten) {
    if (reading == 0) ForgetUnreachable();
    struct Reading {
        Reading() { ++reading; }
        ~Reading() { --reading; }
    } scope;
    const TypeInfo& type = Detail::ReadSubtype(node["type"], base);
    const std::shared_ptr<void> object = type.createShared();
    auto* asset = static_cast<DataAsset*>(type.CastTo(TypeOf<DataAsset>(), object.get()));
    if (!asset) node.Fail(type.name + " is not registered as a data asset");
    asset->SetAssetName(key.substr(key.rfind('/') + 1));

    // Known before it is read, so that assets can refer to each other.
    const auto entry = loaded->emplace(key, std::shared_ptr<DataAsset>(object, asset));
    if (isWritten) written->push_back(entry);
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
    return isAsset ? Make(node, TypeOf<DataAsset>(), std::string(path), false) : nullptr;
}

Ref<DataAsset> Detail::ReadDataAsset(const ContentNode& path, const TypeInfo& type) {
    if (path.IsMap()) return Make(path, type, path.Where(), true);
    // Read as none, a config that is not there would leave what it sets up without it: a manager whose every call
    // fails, a lobby that never opens. It damages the file that names it, as a file that cannot be read does.
    Content::ResolveRequired(path, "configs", ".yaml");
    const auto asset = Resources::LoadDataAsset(path.Text());
    const DataAsset* object = asset.Get();
    if (!object || !TypeInfo::Find(typeid(*object))->DerivesFrom(type)) {
        path.Fail(fmt::format("'{}' is not {}", path.Text(), WithArticle(type.name)));
    }
    return asset;
}

}  // namespace Engine
