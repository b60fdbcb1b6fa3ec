#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

class Receiver;

namespace Detail {

/// What is known of a receiver; outlives it for as long as anybody points here.
struct Life {
    Receiver* receiver;  ///< none once its memory is gone
    int id;              ///< rises in order of creation
    int users = 0;       ///< tokens of any kind, the receiver's own included
    int readers = 0;     ///< handles and routines that may still read a destroyed object
    bool alive = true;
};

void FreeLife(Life* life);

/// A counted pointer to a `Life`. A reading one also asks the scenes to keep a destroyed object's memory.
template <bool Reads>
class LifePointer {
public:
    LifePointer() = default;
    explicit LifePointer(Life* life) : _life(life) {
        if (!_life) return;
        ++_life->users;
        if constexpr (Reads) ++_life->readers;
    }
    LifePointer(const LifePointer& other) : LifePointer(other._life) {}
    LifePointer(LifePointer&& other) noexcept : _life(std::exchange(other._life, nullptr)) {}
    LifePointer& operator=(LifePointer other) noexcept {
        std::swap(_life, other._life);
        return *this;
    }
    ~LifePointer() {
        if (!_life) return;
        if constexpr (Reads) --_life->readers;
        if (--_life->users == 0) FreeLife(_life);
    }

    Life* Get() const { return _life; }
    bool IsAlive() const { return _life && _life->alive; }

private:
    Life* _life = nullptr;
};

/// Rises whenever a receiver's memory goes while somebody could still read it.
extern std::uint64_t lostReceivers;

}  // namespace Detail

/// Tells whether a receiver still exists, and keeps nothing alive.
using LifeToken = Detail::LifePointer<false>;

/// The base of whatever subscribes to events, has member routines or is held by a `Ref`.
///
/// Derive from it virtually where diamonds can form. It already provides sharing: use `SharedFrom(this)`, and do not
/// derive from `std::enable_shared_from_this` again.
class Receiver : public std::enable_shared_from_this<Receiver> {
public:
    Receiver();
    Receiver(const Receiver&) : Receiver() {}
    Receiver& operator=(const Receiver&) { return *this; }
    virtual ~Receiver();

    const LifeToken& Token() const { return _token; }

protected:
    /// Ends the subscriptions and turns the handles false ahead of the destructor.
    void Expire() { _token.Get()->alive = false; }

private:
    LifeToken _token;
};

/// Shares ownership of a receiver that a `std::shared_ptr` already owns. Throws inside its constructor.
template <class T>
std::shared_ptr<T> SharedFrom(T* receiver) {
    return std::shared_ptr<T>(receiver->Receiver::shared_from_this(), receiver);
}

namespace Detail {

/// The life behind a receiver, or behind an interface that a receiver implements.
template <class T>
Life* LifeOf(const T* object) {
    if constexpr (std::is_convertible_v<const T*, const Receiver*>) {
        return object ? static_cast<const Receiver*>(object)->Token().Get() : nullptr;
    } else {
        return object ? dynamic_cast<const Receiver&>(*object).Token().Get() : nullptr;
    }
}

}  // namespace Detail
}  // namespace Engine
