#pragma once

namespace Engine {

/// The places in a frame where a subsystem can run, in order.
enum class Phase {
    Input,
    BeforePhysicsStep,
    PhysicsStep,   ///< after the components' `OnPhysicsStep`: simulate, then deliver contacts and triggers
    AfterPhysics,  ///< once a frame, before `OnFrame`: interpolation, navigation agents
    Tweens,        ///< after `OnFrame` and the routines
    Animation,
    Cameras,  ///< after `OnLateFrame`
    Effects,  ///< particles, trails, sound
    Layout,
    Draw,  ///< this and the next two run only in frames that are drawn, and change no game state
    DrawOverlay,
    Present,
    Network,  ///< after destruction and the commit of the preferences
    Count
};

namespace Detail {
bool RegisterSystem(Phase phase, const char* name, void (*run)());
}

/// Runs the systems of a phase in the order of their names.
void RunSystems(Phase phase);

}  // namespace Engine

#define ENGINE_JOIN_EXPANDED(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)

/// Evaluates an expression when the program starts.
#define ENGINE_AT_START(...) [[maybe_unused]] static const bool ENGINE_JOIN(registered, __COUNTER__) = (__VA_ARGS__)

/// Has `void function()` called at a phase of every frame. A system keeps its state in a `Static`.
#define REGISTER_SYSTEM(phase, function) ENGINE_AT_START(::Engine::Detail::RegisterSystem(phase, #function, function))
