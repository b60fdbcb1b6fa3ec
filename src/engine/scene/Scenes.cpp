#include "engine/scene/Scenes.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/scene/Casts.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// A visitor returns true to end the search.

template <class Visitor>
bool VisitSubtree(const SceneObject& object, Inactive inactive, const Visitor& visit) {
    if (visit(object)) return true;
    for (const Transform* child : object.GetTransform()->ChildList()) {
        const SceneObject& below = *child->GetObject();
        if ((inactive == Inactive::Include || below.IsActiveSelf()) && VisitSubtree(below, inactive, visit))
            return true;
    }
    return false;
}

template <class Visitor>
void VisitScenes(Inactive inactive, const Visitor& visit) {
    for (const auto& root : Scenes::Roots()) {
        if ((inactive == Inactive::Include || root->IsActiveSelf()) && VisitSubtree(*root, inactive, visit)) return;
    }
}

template <class Visitor>
void VisitMatches(const SceneObject* from, Detail::Reach reach, Inactive inactive, Detail::Caster caster,
                  const Visitor& visit) {
    const auto search = [&](const SceneObject& object) {
        for (Component* component : object.Components()) {
            void* cast = Detail::Cast(component, caster);
            if (cast && visit(Detail::Match{cast, component->Token().Get()})) return true;
        }
        return false;
    };
    if (reach == Detail::Reach::AllScenes) return VisitScenes(inactive, search);
    if (!from) return;
    if (reach == Detail::Reach::Descendants) {
        VisitSubtree(*from, inactive, search);
        return;
    }
    if (search(*from) || reach == Detail::Reach::Own) return;
    for (auto above = from->GetTransform()->Parent(); above; above = above->Parent()) {
        if (search(*above->GetObject())) return;
    }
}

template <class Predicate>
std::vector<Ref<SceneObject>> CollectObjects(Inactive inactive, const Predicate& wanted) {
    std::vector<Ref<SceneObject>> found;
    VisitScenes(inactive, [&](const SceneObject& object) {
        if (wanted(object)) found.push_back(object.GetObject());
        return false;
    });
    return found;
}

/// A scene is a content file: one that is not there is damaged content, so that the step that loads it (a mission
/// from the map) ends the game naming it, rather than leaving its loading cover up for good.
void RequireScene(const std::string& name) {
    if (!Scenes::Exists(name)) throw DamagedFile(fmt::format("content/scenes/{}.yaml: there is no such scene", name));
}

}  // namespace

void* Detail::Cast(Component* component, Caster caster) {
    struct Key {
        const std::type_info* type;
        Caster caster;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.type) ^ std::hash<Caster>()(key.caster) * 31;
        }
    };
    constexpr std::ptrdiff_t Fails = PTRDIFF_MIN;
    // Each thread its own, so that none waits for another.
    thread_local std::unordered_map<Key, std::ptrdiff_t, Hash> offsets;

    if (!component) return nullptr;
    const auto [entry, isNew] = offsets.try_emplace({&typeid(*component), caster}, Fails);
    if (isNew) {
        if (void* cast = caster(component))
            entry->second = static_cast<char*>(cast) - reinterpret_cast<char*>(component);
    }
    return entry->second == Fails ? nullptr : reinterpret_cast<char*>(component) + entry->second;
}

Detail::Match Detail::FindComponent(const SceneObject* from, Reach reach, Inactive inactive, Caster caster) {
    Match found;
    VisitMatches(from, reach, inactive, caster, [&](Match match) {
        found = match;
        return true;
    });
    return found;
}

std::vector<Detail::Match> Detail::FindComponents(const SceneObject* from, Reach reach, Inactive inactive,
                                                  Caster caster) {
    std::vector<Match> found;
    VisitMatches(from, reach, inactive, caster, [&](Match match) {
        found.push_back(match);
        return false;
    });
    return found;
}

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : _roots) roots.push_back(root->GetObject());
    return roots;
}

namespace Scenes {

std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode) {
    RequireScene(name);
    return World::Get().Enqueue([name = std::move(name), mode] { World::Get().Load(name, mode); });
}

std::shared_ptr<SceneLoad> Unload(std::string name) {
    return World::Get().Enqueue([name = std::move(name)] { World::Get().Unload(name); });
}

void LoadNow(const std::string& name, LoadMode mode) {
    RequireScene(name);
    World::Get().Load(name, mode);
}

bool Exists(std::string_view name) { return Content::Exists(fmt::format("scenes/{}.yaml", name)); }

std::vector<std::string> BuildOrder() {
    return Content::ReadYaml("configs/scenes.yaml").As<std::vector<std::string>>();
}

Ref<Scene> Active() { return &World::Get().ActiveScene(); }

Ref<Scene> Named(std::string_view name) {
    for (const auto& scene : World::Get().AllScenes()) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : World::Get().AllScenes()) {
        for (const Transform* root : World::RootsOf(*scene)) roots.push_back(root->GetObject());
    }
    return roots;
}

Event<Ref<Scene>, LoadMode>& OnLoaded() { return World::Get().OnSceneLoaded; }
Event<Ref<Scene>>& OnUnloaded() { return World::Get().OnSceneUnloaded; }

Ref<SceneObject> FindObject(std::string_view path, Inactive inactive) {
    const auto found = FindObjects(path, inactive);
    return found.empty() ? nullptr : found.front();
}

std::vector<Ref<SceneObject>> FindObjects(std::string_view path, Inactive inactive) {
    const bool whole = path.starts_with('/');
    const std::string ending = whole ? std::string(path) : fmt::format("/{}", path);
    return CollectObjects(inactive, [&](const SceneObject& object) {
        if (!ending.ends_with(object.Name())) return false;
        const std::string own = "/" + object.Path();
        return whole ? own == ending : own.ends_with(ending);
    });
}

std::vector<Ref<SceneObject>> FindWithTag(std::string_view tag) {
    return CollectObjects(Inactive::Skip, [&](const SceneObject& object) { return object.HasTag(tag); });
}

std::uint64_t Revision() { return World::Revision(); }

int ObjectCount() {
    return static_cast<int>(CollectObjects(Inactive::Include, [](const SceneObject&) { return true; }).size());
}

}  // namespace Scenes
}  // namespace Engine
