#pragma once

#include <cstddef>
#include <functional>
#include <typeinfo>

#include "engine/core/Receiver.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowBadRef(bool wasSet);
}

/// A checked handle to a scene object, component, data asset or any other receiver; `T` may be an interface.
///
/// It tests false once the object is destroyed, and compares and hashes by the object's identity for good. A destroyed
/// scene object or component stays readable through `->` until the next scene load but one; after that, and on an empty
/// handle, `->` throws. `T` may be incomplete wherever the handle is only stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* object) : _object(object), _life(Detail::LifeOf(object)) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : _object(other.Readable()), _life(other.Life()) {}

    /// For look-ups that have already cast the object.
    Ref(T* object, Detail::Life* life) : _object(object), _life(life) {}

    explicit operator bool() const { return _life.IsAlive(); }

    T* operator->() const {
        if (T* object = Readable()) return object;
        Detail::ThrowBadRef(Life() != nullptr);
    }
    T& operator*() const { return *operator->(); }

    /// The object, or none once it is destroyed. Not to be kept across a frame.
    T* Get() const { return _life.IsAlive() ? _object : nullptr; }

    /// The same object as another class or interface; empty if it is not one.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Readable());
        return cast ? Ref<U>(cast, Life()) : Ref<U>();
    }

    /// Rises in order of creation; 0 for an empty handle.
    int Id() const { return Life() ? Life()->id : 0; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Life() == other.Life();
    }
    template <class U>
    bool operator==(const U* other) const {
        return Life() == Detail::LifeOf(other);
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator<(const Ref& other) const { return Id() < other.Id(); }

    Detail::Life* Life() const { return _life.Get(); }

    /// The object, destroyed or not, while its memory is there.
    T* Readable() const { return Life() && Life()->receiver ? _object : nullptr; }

private:
    T* _object = nullptr;
    Detail::LifePointer<true> _life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const { return static_cast<std::size_t>(ref.Id()); }
};
