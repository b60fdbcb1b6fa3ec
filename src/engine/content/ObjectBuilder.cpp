/*
 * Turns object plans into scene objects in two passes: the first makes the objects and queues the
 * fields of their components, the second reads those fields, so that a path may name an object
 * written later in the file. The passes share that queue, and the component being read decides
 * where a relative path is looked up from. Scenes, single objects and templates go through the
 * same builder. Templates are kept by path once made, and a path that starts with templates/ is
 * answered from there instead of from the objects being built.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectPlan.h"
#include "engine/content/Resources.h"
#include "engine/content/UnfitFile.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

constexpr std::string_view TemplatePrefix = "templates/";

// Only templates that were found are kept; an absent one is looked for again at each call.
Static<std::map<std::string, Ref<SceneObject>, std::less<>>> loadedTemplates;

/// "Turret:Gun#left" is the object "Turret" and the component "Gun#left".
struct Reference {
    // Without a colon the whole text names the object, and `component` stays empty, which
    // `Linker::FindComponent` takes as any component of the wanted type.
    explicit Reference(const ContentNode& node) {
        const std::size_t colon = node.Text().find(':');
        object = node.WithText(node.Text().substr(0, colon));
        if (colon != std::string::npos) component = node.Text().substr(colon + 1);
    }

    ContentNode object;
    std::string component;
};

// A class that is not registered matches nothing, on either side.
bool IsOfClass(Component& component, std::string_view className) {
    const TypeInfo* own = TypeInfo::Find(typeid(component));
    const TypeInfo* wanted = TypeInfo::Find(className);
    return own && wanted && own->DerivesFrom(*wanted);
}

/// The matches of a path that start fewest levels below `roots`, or at one of them.
std::vector<Ref<Transform>> NearestMatches(std::vector<Transform*> level, std::string_view path) {
    // Only the first name is searched for level by level. For "Turret/Gun" each level is scanned
    // for "Turret", and "Gun" is left to `Transform::Find` from there; for "Turret" alone the "."
    // stands for the match itself.
    const std::size_t slash = path.find('/');
    std::vector<Ref<Transform>> matches;
    while (!level.empty() && matches.empty()) {
        std::vector<Transform*> below;
        // The level is scanned to its end even after a match, so that `FindObject` can tell an
        // ambiguous path from a clear one.
        for (Transform* transform : level) {
            below.insert(below.end(), transform->ChildList().begin(), transform->ChildList().end());
            if (transform->GetObject()->Name() != path.substr(0, slash)) continue;
            if (auto match = transform->Find(slash == path.npos ? "." : path.substr(slash + 1)))
                matches.push_back(match);
        }
        level = std::move(below);
    }
    return matches;
}

/// Makes the objects of one scene or template, and then reads their fields, when every path can be resolved.
class Builder : public Linker {
public:
    explicit Builder(Scene* scene) : _scene(scene) {}

    // The root goes into `_roots` even when it has a parent, since `Search` and `World::Settle`
    // start from there.
    SceneObject* AddRoot(const ObjectPlan& plan, Transform* parent = nullptr) {
        SceneObject* root = Create(plan, parent);
        _roots.push_back(root->GetTransform().Get());
        return root;
    }

    // To be called after the last `AddRoot`: a path to an object that is not made yet would count
    // as unknown.
    void Link() {
        for (const Pending& pending : _pending) {
            _owner = pending.component->GetTransform().Get();
            // The cast to void* gives the address of the whole object, which the field offsets of
            // its `TypeInfo` count from; a plain `Component*` may point elsewhere into it.
            LogMistakes([&] { pending.type->Read(pending.fields, dynamic_cast<void*>(pending.component), *this); });
        }
        for (Transform* root : _roots) World::Settle(*root);
    }

    // Fails on two equally near matches rather than taking the first, and names both by their full
    // paths.
    Ref<SceneObject> FindObject(const ContentNode& node) override {
        const std::string& path = node.Text();
        if (path.starts_with(TemplatePrefix)) return Linker::FindObject(node);
        const auto matches = Search(path);
        if (matches.empty()) node.FailUnknown("object", path, ObjectNames());
        if (matches.size() > 1) {
            node.Fail(fmt::format("'{}' could be {} or {}", path, matches[0]->GetObject()->Path(),
                                  matches[1]->GetObject()->Path()));
        }
        return matches[0]->GetObject();
    }

    // A label such as "#left" exists only in the plan and not on the component, so it is matched
    // against the queued keys. That reaches only components made by this builder. Without a label
    // the class decides, and the base version calls back into `FindObject` above.
    Detail::Match FindComponent(const ContentNode& node, const std::type_info& wanted, Detail::Caster caster) override {
        const Reference reference(node);
        if (reference.component.find('#') == std::string::npos) return Linker::FindComponent(node, wanted, caster);
        const auto object = FindObject(reference.object);
        for (const Pending& pending : _pending) {
            if (pending.key != reference.component || pending.component->GetObject() != object) continue;
            if (void* cast = caster(pending.component)) return {cast, pending.component->Token().Get()};
        }
        node.Fail(fmt::format("{} has no {} that is {}", object->Path(), reference.component,
                              WithArticle(PlainTypeName(wanted))));
    }

private:
    // The component belongs to its object; the pointer here is only borrowed. `key` is empty for a
    // transform, which gives each object exactly one entry without a key.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        ContentNode fields;
        std::string key;
    };

    // Queues the transform first, then the components, then the children, and `Link` reads the
    // fields in that order.
    SceneObject* Create(const ObjectPlan& plan, Transform* parent) {
        const ContentNode rect = plan.settings["rect"];
        const TypeInfo* rectType = rect ? TypeInfo::Find("RectTransform") : nullptr;
        const TypeInfo& type = rectType ? *rectType : TypeOf<Transform>();
        auto* transform = static_cast<Transform*>(type.createComponent());
        SceneObject* object =
            World::Get().CreateObject(plan.name, std::unique_ptr<Transform>(transform), parent, _scene);

        // What is left are fields of the transform itself; the keys taken out are handled by
        // `ApplySettings` or merged in below.
        ContentNode pose = plan.settings.Without({"active", "tag", "layer", "rect"});
        // A rect that is not a map is short for its anchor: "rect: X" is read as "rect: {anchor:
        // X}".
        if (rect) pose = Merge(pose, rect.IsMap() ? rect : rect.WithEntries({{rect.WithText("anchor"), rect}}));
        _pending.push_back({transform, &type, pose});
        LogMistakes([&] { ApplySettings(*object, plan.settings); });

        for (const ObjectPlan::Part& part : plan.components) {
            _pending.push_back({part.type->createComponent(), part.type, part.fields, part.key});
            // Ownership passes to the object here, while the queue keeps the bare pointer for
            // `Link`.
            World::Attach(*object, std::unique_ptr<Component>(_pending.back().component));
        }
        for (const ObjectPlan& child : plan.children) Create(child, transform);
        return object;
    }

    // `Create` catches a mistake made here, so the object is still built, with the settings
    // applied before it.
    static void ApplySettings(SceneObject& object, const ContentNode& settings) {
        World::SetActiveFlag(object, settings["active"].Or(true));
        if (const ContentNode layer = settings["layer"]) object.SetLayer(Layers::Read(layer));
        if (const ContentNode tag = settings["tag"]) object.SetTag(Layers::ReadTag(tag));
    }

    /// The own roots, and in a scene those of the scenes loaded before it too.
    std::vector<Transform*> AllRoots() const {
        // A template has no scene, so its paths never reach into the scenes that happen to be
        // loaded.
        if (!_scene) return _roots;
        std::vector<Transform*> roots;
        for (const auto& root : Scenes::Roots()) roots.push_back(root->GetTransform().Get());
        return roots;
    }

    // Looks from near to far: from the owner itself, then below each of its ancestors in turn,
    // then below the own roots, then below all roots. The first stage with a match ends the
    // search, so a farther object of the same name causes no ambiguity. A leading slash skips the
    // stages around the owner, yet the name may still lie deeper than a root.
    std::vector<Ref<Transform>> Search(std::string_view path) const {
        const bool absolute = path.starts_with('/');
        if (absolute) {
            path.remove_prefix(1);
        } else if (auto direct = _owner->Find(path)) {
            return {direct};
        }
        for (auto scope = absolute ? nullptr : Ref(_owner); scope; scope = scope->Parent()) {
            if (auto matches = NearestMatches(scope->ChildList(), path); !matches.empty()) return matches;
        }
        auto matches = NearestMatches(_roots, path);
        return matches.empty() ? NearestMatches(AllRoots(), path) : matches;
    }

    std::vector<std::string> ObjectNames() const {
        std::vector<std::string> names;
        for (const Pending& pending : _pending) {
            const auto object = pending.component->GetObject();
            // Taking only the transforms' entries lists each object once, however many components
            // it has.
            if (pending.key.empty()) names.insert(names.end(), {object->Name(), "/" + object->Path()});
        }
        return names;
    }

    Scene* _scene;
    std::vector<Transform*> _roots;
    std::vector<Pending> _pending;
    Transform* _owner = nullptr;  ///< of the component being read
};

// Built without a scene, so paths are resolved among the file's own roots only.
void CheckScene(const std::string& name) { BuildScene(Content::ReadYaml("scenes/" + name + ".yaml"), nullptr); }

}  // namespace

REGISTER_CONTENT("scenes", ".yaml", CheckScene);
REGISTER_CONTENT("templates", ".yaml", [](const std::string& name) { Resources::LoadTemplate(name); });

Ref<SceneObject> Linker::FindObject(const ContentNode& path) {
    if (!path.Text().starts_with(TemplatePrefix)) path.Fail("expected a path that starts with templates/");
    const ContentNode name = path.WithText(path.Text().substr(TemplatePrefix.size()));
    const auto root = Resources::LoadTemplate(name.Text());
    if (!root) Content::Resolve(name, "templates", ".yaml");
    return root;
}

// Takes the first component that casts to the wanted type. A class named after the colon also
// accepts classes derived from it, so "Turret:Gun" finds a subclass of Gun.
Detail::Match Linker::FindComponent(const ContentNode& path, const std::type_info& wanted, Detail::Caster caster) {
    const Reference reference(path);
    const auto object = FindObject(reference.object);
    for (Component* component : object->Components()) {
        void* cast = caster(component);
        if (cast && (reference.component.empty() || IsOfClass(*component, reference.component))) {
            return {cast, component->Token().Get()};
        }
    }
    path.Fail(fmt::format("{} has no {}", object->Path(),
                          reference.component.empty() ? PlainTypeName(wanted) : reference.component));
}

Ref<SceneObject> Resources::LoadTemplate(std::string_view path) {
    if (const auto found = loadedTemplates->find(path); found != loadedTemplates->end()) return found->second;
    if (!Content::Exists(fmt::format("templates/{}.yaml", path))) return nullptr;
    Builder builder(nullptr);
    const Ref<SceneObject> root = builder.AddRoot(ObjectPlan::OfTemplate(std::string(path)));
    // Known before it is linked, so that templates can refer to each other.
    loadedTemplates->emplace(path, root);
    // If A refers to B and B back to A, B receives the root of A while the fields of A are still
    // being read.
    builder.Link();
    return root;
}

// All roots are added before the single `Link`, so that they can refer to each other in any order.
// A root whose plan cannot be read is left out and the others are still built.
std::vector<Ref<SceneObject>> BuildScene(const ContentNode& file, Scene* scene) {
    file.AllowKeys({"objects"});
    Builder builder(scene);
    std::vector<Ref<SceneObject>> roots;
    for (const ContentNode& node : file["objects"].Items()) {
        LogMistakes([&] { roots.emplace_back(builder.AddRoot(ObjectPlan::Read(node))); });
    }
    builder.Link();
    return roots;
}

// A plan that cannot be read is not logged here: the error goes on to the caller, as there is no
// object to return.
Ref<SceneObject> BuildObject(const ContentNode& node, const Ref<Transform>& parent) {
    Builder builder(&World::Get().ActiveScene());
    const Ref<SceneObject> root = builder.AddRoot(ObjectPlan::Read(node), parent.Get());
    builder.Link();
    // Activation waits for `Link`, or components would start with fields that are not read yet.
    World::Activate(*root);
    if (parent) World::AnnounceChild(*parent);
    return root;
}

}  // namespace Engine
