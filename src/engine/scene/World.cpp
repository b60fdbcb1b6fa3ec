/*
 * Drives scene objects from creation to the release of their memory. `EnterLoops` queues a
 * component for its start and gives it slots in the loops, and `RunLoop` starts what is pending,
 * makes the calls and then closes the gaps. `EndFrame` comes after the loops: it carries out due
 * destructions, then queued scene loads, then frees graves. Destroying and freeing are separate,
 * as `DestroyObject` moves an object into `_graves` and `FreeGraves` deletes it later. Callbacks
 * can create, destroy or disable objects while a list is being walked, so the walks here go by
 * index, over copies or until the list is empty.
 */
#include "engine/scene/World.h"

#include <malloc.h>

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/LoadingStep.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

/// Frames between two searches for destroyed objects that nobody reads any more.
constexpr int GraveSweepInterval = 16;

Static<World> world;

// Lists parents before their children.
void CollectSubtree(const Transform& root, std::vector<SceneObject*>& objects) {
    objects.push_back(root.GetObject().Readable());
    for (const Transform* child : root.ChildList()) CollectSubtree(*child, objects);
}

// The test of each reference matters because a callback may destroy components that come later in
// the list.
void Announce(const std::function<void(Component&)>& callback) {
    for (const auto& component : Scenes::FindAll<Component>()) {
        if (component && component->GetObject()->IsActiveInHierarchy()) {
            CallGuarded(*component, [&] { callback(*component); });
        }
    }
}

// Gives -1 for a scene that is not in the build order.
int BuildIndexOf(const std::string& name) {
    const auto names = Scenes::BuildOrder();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

void CallGuarded(Component& component, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const ContentError& error) {
        // A manager of a scene being loaded that meets a damaged file (the first scene's, at the start) is the step's
        // own mistake: the step ends naming the file, where it would go on without what the manager holds.
        if (IsLoading()) return LogContentMistake(error.what());
        LogCurrentException(component.TypeName() + " on " + component.GetObject()->Path());
    } catch (...) {
        LogCurrentException(component.TypeName() + " on " + component.GetObject()->Path());
    }
}

World& World::Get() { return *world; }

// The order of `_scenes` is relied on elsewhere: index 0 is the surviving scene, and at least one
// other follows, so that `_active` has something to point to.
World::World() {
    _scenes.push_back(std::make_unique<Scene>("(surviving)", -1));
    _active = _scenes.emplace_back(std::make_unique<Scene>("", -1)).get();
}

World::~World() { ShutDown(); }

SceneObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent,
                                 Scene* scene) {
    // The hierarchy owns it until it is destroyed, and a grave from then on.
    auto* object = new SceneObject(std::move(name), std::move(transform));
    // A parent decides the scene, and `scene` is then ignored. Scene and parent are set before
    // `Siblings()` is asked for the list to join.
    object->_scene = parent ? parent->_object->_scene : scene;
    if (parent) object->_layer = parent->_object->_layer;
    object->_transform->_parent = parent;
    object->_transform->Siblings().push_back(object->_transform);
    NoteChange();
    return object;
}

// `_components` is the working list and `_owned` holds the memory, so taking a component out of
// the first does not delete it.
void World::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    component->_object = &object;
    object._components.push_back(component.get());
    object._owned.push_back(std::move(component));
    NoteChange();
}

// Goes from parent to child, so a transform's ancestors have been told before it is.
void World::Settle(Transform& root) {
    root._stale = true;
    root.OnAttached();
    for (Transform* child : root._children) Settle(*child);
}

// Changes the scene noted in each object only; the lists of roots are left as they are.
void World::MoveToScene(Transform& root, Scene* scene) {
    NoteChange();
    root._object->_scene = scene;
    for (Transform* child : root._children) MoveToScene(*child, scene);
}

std::shared_ptr<SceneLoad> World::Enqueue(std::function<void()> work) {
    return _requests.emplace_back(std::make_shared<SceneLoad>(), std::move(work)).load;
}

void World::Load(const std::string& name, LoadMode mode) {
    // Read before anything changes: if this throws, the loaded scenes are still intact.
    const ContentNode file = Content::ReadYaml("scenes/" + name + ".yaml");
    Scene* scene = _scenes.emplace_back(std::make_unique<Scene>(name, BuildIndexOf(name))).get();
    NoteChange();
    if (mode == LoadMode::Single) {
        // Counted before the old scenes go, so their objects get graves with the new number and
        // outlast this load's sweep while somebody still reads them.
        ++_sceneLoads;
        _active = scene;
        while (_scenes.size() > 2) Discard(*_scenes[_scenes.size() - 2]);
    }
    // All roots are built before the first is activated. Activating one may destroy another, hence
    // the test.
    for (const auto& root : BuildScene(file, scene)) {
        if (root) Activate(*root);
    }
    OnSceneLoaded.Raise(scene, mode);
}

void World::Unload(const std::string& name) {
    Scene* scene = Scenes::Named(name).Get();
    if (!scene) return;
    if (scene == _active) {
        // There must be an active scene afterwards, so an empty one steps in for the last.
        // Otherwise the first remaining one takes over: with surviving, A and B loaded, unloading
        // A picks index 2 (B), and unloading B picks index 1 (A).
        if (_scenes.size() == 2) _scenes.push_back(std::make_unique<Scene>("", -1));
        _active = _scenes[_scenes[1].get() == scene ? 2 : 1].get();
    }
    Discard(*scene);
}

void World::DestroyRoots(Scene& scene) {
    // Everything is disabled before anything is destroyed, so that `OnDisabled` still finds its neighbours.
    for (const auto& root : scene.Roots()) {
        // A callback of an earlier root may have destroyed this one or moved it to another scene.
        if (root && root->_scene == &scene) root->SetActive(false);
    }
    while (!scene._roots.empty()) DestroyObject(*scene._roots.front()->_object);
}

void World::Discard(Scene& scene) {
    DestroyRoots(scene);
    OnSceneUnloaded.Raise(&scene);
    // Handlers of the event may have put new objects into the scene, which must be gone before it
    // is deleted.
    DestroyRoots(scene);
    std::erase_if(_scenes, [&](const auto& loaded) { return loaded.get() == &scene; });
    NoteChange();
}

void World::DestroyLater(const Ref<SceneMember>& target, float delay) {
    if (!target) return;
    _dooms.push_back({target, Time::PreciseNow(false) + delay});
    // With a delay the target carries on as usual until it is due. Without one its components are
    // marked at once, so `StartPending` no longer starts them, though the destruction itself waits
    // for `DestroyDue`.
    if (delay > 0) return;
    if (const auto component = target.As<Component>()) {
        component->_doomed = true;
        return;
    }
    for (const auto& component : target->GetAllInChildren<Component>(Inactive::Include)) component->_doomed = true;
}

void World::DestroyNow(SceneMember& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        DestroyObject(*object);
    } else if (&target == target._object->_transform) {
        throw std::logic_error("A transform cannot be destroyed apart from its object");
    } else {
        static_cast<Component&>(target).TearDown();
    }
}

void World::DestroyObject(SceneObject& root) {
    // A callback below may ask for the same object's destruction again; that call ends here.
    if (std::exchange(root._dying, true)) return;
    root.RefreshActivity();

    std::vector<SceneObject*> objects;
    CollectSubtree(*root._transform, objects);
    for (SceneObject* object : objects) object->_dying = true;
    for (SceneObject* object : objects) {
        // Walks a copy, since a teardown may change the list. Transforms are left for the second
        // pass, so callbacks can still use the hierarchy.
        for (Component* component : std::vector(object->_components)) {
            if (component != object->_transform) component->TearDown();
        }
    }

    // The callbacks may have added children or taken some away.
    objects.clear();
    CollectSubtree(*root._transform, objects);
    Transform* parent = root._transform->_parent;
    std::erase(root._transform->Siblings(), root._transform);
    for (SceneObject* object : objects) {
        if (object->IsDestroyed()) continue;
        object->_dying = true;
        // Also takes components that callbacks added during the first pass. The erase makes sure
        // that the loop ends, whatever `TearDown` does to the list.
        while (!object->_components.empty()) {
            Component* last = object->_components.back();
            last->TearDown();
            std::erase(object->_components, last);
        }
        object->Expire();
        // Ownership passes to the grave, so pointers held by callers further up the stack stay
        // valid until `FreeGraves`.
        _graves.push_back({std::unique_ptr<SceneObject>(object), _sceneLoads});
    }
    // A separate loop, so that no links are cut until every object of the subtree has been torn
    // down.
    for (SceneObject* object : objects) object->_transform->Orphan();
    NoteChange();
    if (parent) parent->AnnounceChildrenChanged();
}

void World::DestroyDue() {
    const double now = Time::PreciseNow(false);
    for (std::size_t i = 0; i < _dooms.size(); ++i) {
        // Copied, because a callback may call `DestroyLater` and make the vector reallocate.
        const Doom doom = _dooms[i];
        if (doom.target && doom.time <= now) RunGuarded("Destroy", [&] { DestroyNow(*doom.target); });
    }
    // Uses the same `now` as the loop, so an entry added meanwhile with a later time stays for
    // another frame. An entry whose destruction failed is dropped, not retried.
    std::erase_if(_dooms, [now](const Doom& doom) { return !doom.target || doom.time <= now; });
}

void World::FreeGraves() {
    // Destructors run after the list is in order again, since they may destroy more.
    std::vector<Grave> freed;
    for (Grave& grave : _graves) {
        // A grave dug during single load 3 is freed once it has no readers, or at the latest by
        // the first sweep after load 4 has begun, readers or not.
        if (grave.sceneLoad < _sceneLoads || !grave.object->HasReaders()) freed.push_back(std::move(grave));
    }
    std::erase_if(_graves, [](const Grave& grave) { return !grave.object; });
}

void World::EnterLoops(Component& component) {
    component._enabledFrame = Time::Frame();
    if (!component._started) _unstarted.emplace_back(&component);
    for (int loop = 0; loop < Component::LoopCount; ++loop) {
        if (component._idle[loop]) continue;
        component._loopSlots[loop] = static_cast<int>(_loops[loop].size());
        _loops[loop].push_back(&component);
    }
}

void World::LeaveLoops(Component& component) {
    for (int loop = 0; loop < Component::LoopCount; ++loop) {
        const int slot = std::exchange(component._loopSlots[loop], -1);
        // Leaves a hole instead of erasing, so the indexes of a running loop and the slots of
        // other components still hold.
        if (slot >= 0) _loops[loop][slot] = nullptr;
    }
}

void World::StartPending() {
    // `OnStarted` may enable further components; they are appended and started in this same pass.
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].Get();
        // One that is disabled by now is dropped from the queue, and `EnterLoops` queues it again
        // when it is next enabled. A component queued twice is started once.
        if (!component || !component->_live || component->_started || component->_doomed) continue;
        // Set before the call, so a start that throws is not repeated.
        component->_started = true;
        CallGuarded(*component, [component] { component->OnStarted(); });
    }
    _unstarted.clear();
}

void World::RunLoop(Component::Loop loop, void (Component::*callback)()) {
    StartPending();
    auto& components = _loops[loop];
    // A component enabled during this frame gets its first `OnFrame` in the next one; the other
    // loops do not hold it back.
    const int tooNew = loop == Component::FrameLoop ? Time::Frame() : -1;
    // The count is fixed beforehand, so components that join during the loop wait for the next
    // run.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component* component = components[i];
        if (!component || !component->_started || component->_enabledFrame == tooNew) continue;
        CallGuarded(*component, [component, &callback] { (component->*callback)(); });
    }

    // Closes the holes in order and renumbers the slots: A, hole, C becomes A, C, and C's slot
    // goes from 2 to 1. Idle components lose their slot.
    int kept = 0;
    for (Component* component : components) {
        if (!component) continue;
        component->_loopSlots[loop] = component->_idle[loop] ? -1 : kept;
        if (!component->_idle[loop]) components[kept++] = component;
    }
    components.resize(kept);
}

void World::RunPhysicsStep() { RunLoop(Component::PhysicsLoop, &Component::OnPhysicsStep); }
void World::RunFrame() { RunLoop(Component::FrameLoop, &Component::OnFrame); }
void World::RunLateFrame() { RunLoop(Component::LateLoop, &Component::OnLateFrame); }

void World::EndFrame() {
    DestroyDue();
    // Taken out first, so a load requested by one of these loads waits for the end of the next
    // frame.
    const auto requests = std::exchange(_requests, {});
    for (const Request& request : requests) {
        RunGuarded("a scene load", [&] { RunLoadingStep(request.work); });
        // Says that the request has been dealt with, not that it succeeded.
        request.load->_done = true;
    }
    if (!requests.empty() || Time::Frame() % GraveSweepInterval == 0) FreeGraves();
#ifdef __GLIBC__
    // A load frees a whole scene at once; the allocator would otherwise keep those pages for good.
    if (!requests.empty()) malloc_trim(0);
#endif
}

void World::AnnouncePause(bool paused) {
    Announce([paused](Component& component) { component.OnPaused(paused); });
}

void World::AnnounceFocus(bool focused) {
    Announce([focused](Component& component) { component.OnFocusChanged(focused); });
}

void World::AnnounceQuit() {
    Announce([](Component& component) { component.OnApplicationQuit(); });
}

void World::ShutDown() {
    const auto hasObjects = [](const auto& scene) { return !scene->_roots.empty(); };
    // Teardown callbacks may create objects in a scene already emptied, so the passes repeat until
    // none has any. Going backwards leaves the surviving scene for last.
    while (std::ranges::any_of(_scenes, hasObjects)) {
        for (auto scene = _scenes.rbegin(); scene != _scenes.rend(); ++scene) DestroyRoots(**scene);
    }
    while (!_templateRoots.empty()) DestroyObject(*_templateRoots.back()->_object);
    _requests.clear();
    // Makes every grave older than the current count, so the next line frees them all, even those
    // with readers.
    ++_sceneLoads;
    FreeGraves();
}

}  // namespace Engine
