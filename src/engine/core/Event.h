#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

/// Names one subscription, for `Unsubscribe`. Dropping it changes nothing.
struct Subscription {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
};

/// The part of `Event` that does not depend on the arguments. A copy has no subscribers.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) {}
    EventBase(EventBase&&) noexcept = default;
    EventBase& operator=(const EventBase&) { return *this; }

    void Unsubscribe(Subscription subscription);

    /// Removes the latest copy of this receiver's member function; harmless if there is none.
    template <class R, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(R* receiver, Method method) {
        Remove(Detail::LifeOf(receiver), KeyOf(method));
    }

    void UnsubscribeAll(const Receiver* receiver);
    void Clear() { _slots.reset(); }
    bool HasSubscribers() const;

protected:
    using MethodKey = std::array<std::uintptr_t, 2>;
    using Call = std::function<void(const void* arguments)>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodKey));
        MethodKey key;
        std::memcpy(key.data(), &method, sizeof key);
        return key;
    }

    Subscription Add(Detail::Life* receiver, MethodKey method, Call call);
    void Remove(const Detail::Life* receiver, MethodKey method);
    void Dispatch(const void* arguments) const;

private:
    struct Slot;
    using Slots = std::vector<std::shared_ptr<const Slot>>;

    Slots& WritableSlots();

    std::shared_ptr<Slots> _slots;  ///< shared with the raises under way, and copied before a change
};

/// A multicast event. A subscription ends with its receiver and keeps nothing alive.
///
/// Handlers run in order over a snapshot and may be added twice. They take the event's arguments, or none. An exception
/// ends that one handler and is logged. A raise survives the death of its event.
template <class... Args>
class Event : public EventBase {
public:
    /// `handler` is a member function of `receiver` or any callable.
    template <class R, class Handler>
    Subscription Subscribe(R* receiver, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return Add(Detail::LifeOf(receiver), KeyOf(handler), Bind(handler, receiver));
        } else {
            return Add(Detail::LifeOf(receiver), {}, Bind(std::move(handler)));
        }
    }

    /// Lasts until it is removed by the returned token.
    template <class Handler>
    Subscription SubscribeStatic(Handler handler) {
        return Add(nullptr, {}, Bind(std::move(handler)));
    }

    void Raise(Args... args) const {
        const Arguments arguments(args...);
        Dispatch(&arguments);
    }

private:
    using Arguments = std::tuple<Args&...>;

    template <class Handler, class... Bound>
    static Call Bind(Handler handler, Bound... bound) {
        return [handler = std::move(handler), bound...]([[maybe_unused]] const void* arguments) mutable {
            if constexpr (std::is_invocable_v<Handler&, Bound..., Args&...>) {
                std::apply([&](Args&... args) { std::invoke(handler, bound..., args...); },
                           *static_cast<const Arguments*>(arguments));
            } else {
                std::invoke(handler, bound...);
            }
        };
    }
};

/// Removes a handler from an event of `source`, whatever has become of it:
/// `Unsubscribe(_unit, &Unit::OnDied, this, &Bar::Hide)` or `Unsubscribe(_unit, &Unit::OnDied, _subscription)`.
template <class T, class EventMember, class... Handler>
void Unsubscribe(const Ref<T>& source, EventMember event, Handler... handler) {
    if (T* object = source.Readable()) (object->*event).Unsubscribe(handler...);
}

}  // namespace Engine
