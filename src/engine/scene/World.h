#pragma once

#include <array>

#include "engine/scene/Scenes.h"

namespace Engine {

/// Owns the scenes and their objects, and drives the components. Internal to the engine: the game uses `Scenes`.
class World {
public:
    static World& Get();

    World();
    ~World();

    /// An object that is not active yet. Without a parent it is a root of `scene`; without either, of a template.
    SceneObject* CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent, Scene* scene);

    /// Adds a component without any callback.
    static void Attach(SceneObject& object, std::unique_ptr<Component> component);

    /// Tells the transforms of a newly built subtree that they are in place.
    static void Settle(Transform& root);
    static void Activate(SceneObject& root) { root.RefreshActivity(); }
    static void AnnounceChild(Transform& parent) { parent.AnnounceChildrenChanged(); }
    static void SetActiveFlag(SceneObject& object, bool active) { object._activeSelf = active; }

    /// Marks a subtree as part of a scene.
    static void MoveToScene(Transform& root, Scene* scene);

    Scene& ActiveScene() { return *_active; }
    Scene& SurvivingScene() { return *_scenes.front(); }
    const std::vector<std::unique_ptr<Scene>>& AllScenes() const { return _scenes; }
    static const std::vector<Transform*>& RootsOf(const Scene& scene) { return scene._roots; }
    std::vector<Transform*>& TemplateRoots() { return _templateRoots; }

    /// Has `work` done at the end of the frame.
    std::shared_ptr<SceneLoad> Enqueue(std::function<void()> work);
    void Load(const std::string& name, LoadMode mode);
    void Unload(const std::string& name);

    void DestroyLater(const Ref<SceneMember>& target, float delay);
    void DestroyNow(SceneMember& target);

    void EnterLoops(Component& component);
    void LeaveLoops(Component& component);

    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    void EndFrame();

    /// How many scenes have been loaded in place of all others.
    int SceneLoads() const { return _sceneLoads; }
    /// See `Scenes::Revision`.
    static std::uint64_t Revision() { return _revision; }
    static void NoteChange() { ++_revision; }

    void AnnouncePause(bool paused);
    void AnnounceFocus(bool focused);
    void AnnounceQuit();
    void ShutDown();

    Event<Ref<Scene>, LoadMode> OnSceneLoaded;
    Event<Ref<Scene>> OnSceneUnloaded;

private:
    struct Doom {
        Ref<SceneMember> target;
        double time;
    };

    struct Grave {
        std::unique_ptr<SceneObject> object;
        int sceneLoad;  ///< how many single loads had begun when it died
    };

    struct Request {
        std::shared_ptr<SceneLoad> load;
        std::function<void()> work;
    };

    void StartPending();
    void RunLoop(Component::Loop loop, void (Component::*callback)());
    void DestroyDue();
    void DestroyObject(SceneObject& root);
    void DestroyRoots(Scene& scene);
    void Discard(Scene& scene);
    void FreeGraves();

    std::vector<std::unique_ptr<Scene>> _scenes;  ///< the first holds what survives loads
    Scene* _active = nullptr;
    std::vector<Transform*> _templateRoots;
    std::array<std::vector<Component*>, Component::LoopCount> _loops;  ///< with holes where components have left
    std::vector<Ref<Component>> _unstarted;
    std::vector<Doom> _dooms;
    std::vector<Grave> _graves;
    std::vector<Request> _requests;
    int _sceneLoads = 0;
    static inline std::uint64_t _revision = 0;
};

/// Calls a component so that an exception ends that callback alone.
void CallGuarded(Component& component, const std::function<void()>& callback);

}  // namespace Engine
