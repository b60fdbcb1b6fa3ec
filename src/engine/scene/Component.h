#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Collider;
struct Contact;

/// A piece of behaviour or data on a scene object.
///
/// A constructor has no effects, since templates are made of the same classes: work starts in `OnCreated`.
class Component : public SceneMember {
public:
    static void Describe(Fields<Component>& fields);

    /// The component's own switch. Its callbacks fire inside the call; its routines go on.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Enabled, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }

    /// Runs the routine up to its first wait. It ends when the object is deactivated or this component destroyed.
    /// On an inactive object it logs a warning and gives an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Delivered by the physics after a step, also to disabled components.
    virtual void OnContact(const Contact& contact) {}
    virtual void OnTriggerEnter(const Ref<Collider>& other) {}
    virtual void OnTriggerStay(const Ref<Collider>& other) {}
    virtual void OnTriggerExit(const Ref<Collider>& other) {}

protected:
    virtual void OnCreated() {}  ///< at the object's first activation, enabled or not; parents first
    virtual void OnEnabled() {}
    virtual void OnStarted() {}  ///< once, before the first per-frame callback
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}  ///< only if it was created

    virtual void OnPaused(bool paused) {}
    virtual void OnFocusChanged(bool focused) {}
    virtual void OnApplicationQuit() {}  ///< the application closes; the scenes are still whole

    virtual void OnParentChanged() {}    ///< of its object or an ancestor; only once created
    virtual void OnChildrenChanged() {}  ///< one was added, removed or moved; only once created

private:
    friend class SceneObject;
    friend class Transform;
    friend class World;

    enum Loop { PhysicsLoop, FrameLoop, LateLoop, LoopCount };

    // Override these, but never call them: the default takes the component off that loop for good.
    virtual void OnPhysicsStep() { _idle[PhysicsLoop] = true; }
    virtual void OnFrame() { _idle[FrameLoop] = true; }
    virtual void OnLateFrame() { _idle[LateLoop] = true; }

    /// Fires the callbacks that its switches and its object's now call for.
    void Refresh();
    void TearDown();

    std::vector<RoutineHandle> _routines;
    int _loopSlots[LoopCount] = {-1, -1, -1};
    int _enabledFrame = 0;
    bool _idle[LoopCount] = {};
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _doomed = false;  ///< will be destroyed at the end of this frame
    bool _dying = false;
};

}  // namespace Engine

// Nearly every component uses its transform, which is itself a component.
#include "engine/scene/Transform.h"
