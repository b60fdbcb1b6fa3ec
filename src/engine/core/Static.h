#pragma once

#include <functional>

namespace Engine {

namespace Detail {
void AtShutdown(std::function<void()> cleanUp);
}

/// A mutable static: made on first use, destroyed when the engine shuts down, so that each engine starts afresh.
///
///     static inline Engine::Static<Engine::Event<Ref<Unit>>> OnDied;   OnDied->Raise(unit);
template <class T>
class Static {
public:
    constexpr Static() = default;
    Static(const Static&) = delete;

    T& operator*() const { return _value ? *_value : Make(); }
    T* operator->() const { return &**this; }

    /// Whether it has been used since the engine started.
    bool Exists() const { return _value != nullptr; }

private:
    T& Make() const {
        _value = new T();
        Detail::AtShutdown([this] {
            delete _value;
            _value = nullptr;
        });
        return *_value;
    }

    mutable T* _value = nullptr;
};

/// Destroys every `Static` in reverse order of making.
void DestroyStatics();

}  // namespace Engine
