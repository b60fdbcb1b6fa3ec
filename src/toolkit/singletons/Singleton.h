#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace Template::Tools {

/// A component of which there is one. A second is an error, and removes itself but not its object.
template <class T>
class Singleton_Component : public Engine::Component {
public:
    static Engine::Ref<T> Instance() { return *_instance; }

protected:
    void OnCreated() override {
        if (Instance()) {
            Engine::Log::Error("Trying to create another Singleton instance.");
            Engine::Destroy(this);
        } else {
            *_instance = static_cast<T*>(this);
        }
    }

    void OnDestroyed() override {
        if (*_instance == this) *_instance = nullptr;
    }

private:
    static inline Engine::Static<Engine::Ref<T>> _instance;
};

/// A plain class whose first object is the instance for as long as its creator keeps it.
template <class T>
class Singleton : public virtual Engine::Receiver {
public:
    static Engine::Ref<T> Instance() { return static_cast<T*>(_instance->Get()); }
    static void SetInstance(const Engine::Ref<T>& instance) { *_instance = instance; }

protected:
    Singleton() {
        if (*_instance) {
            Engine::Log::Warning("Trying to create Shop, but instance already exists");
        } else {
            *_instance = this;
        }
    }

private:
    static inline Engine::Static<Engine::Ref<Singleton>> _instance;
};

}  // namespace Template::Tools
