#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// The part of `GameSingleton` that does not depend on the class.
class GameSingletonBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<GameSingletonBase>& fields);

    /// Whether the object survives scene loads. It is read at creation.
    bool ShouldNotDestroySingleton() const { return _shouldNotDestroySingleton; }
    void SetShouldNotDestroySingleton(bool survives) { _shouldNotDestroySingleton = survives; }

private:
    bool _shouldNotDestroySingleton = false;
};

/// The base of a manager component: `REGISTER_TYPE(Manager, GameSingleton<Manager>)`.
///
/// The first one created is the instance. A later copy destroys its own object at the end of the frame, and gets its
/// callbacks until then. An override of `OnCreated` or `OnDestroyed` calls this class's.
template <class T>
class GameSingleton : public GameSingletonBase {
public:
    /// Empty before the first is created and after it is destroyed.
    static Engine::Ref<T> Instance() { return *_instance; }

protected:
    static void SetInstance(Engine::Ref<T> instance) { *_instance = std::move(instance); }

    /// False in a copy that is about to remove itself.
    bool IsInstance() const { return *_instance == this; }

    void OnCreated() override {
        if (Instance()) {
            Engine::Destroy(GetObject());
            return;
        }
        SetInstance(static_cast<T*>(this));
        if (ShouldNotDestroySingleton()) GetObject()->SurviveSceneLoads();
    }

    void OnDestroyed() override {
        if (IsInstance()) SetInstance(nullptr);
    }

private:
    static inline Engine::Static<Engine::Ref<T>> _instance;
};

}  // namespace GameCore
