/*
 * Keeps an event's handlers in a shared list that is copied before a change if someone else holds
 * it. Dispatch holds the list while it calls the handlers, so they may subscribe and unsubscribe
 * freely: additions wait for the next dispatch, and a handler removed midway still gets its turn
 * unless its receiver has died.
 */
#include "engine/core/Event.h"

#include <algorithm>

#include "engine/core/Guarded.h"

namespace Engine {
namespace {

// Shared by all events, so a subscription to one event matches no slot of another.
std::uint64_t lastSubscription = 0;

}  // namespace

struct EventBase::Slot {
    bool HasExpired() const { return receiver.Get() && !receiver.IsAlive(); }

    std::uint64_t id;
    LifeToken receiver;  ///< empty for a static handler
    MethodKey method;
    Call call;
};

EventBase::Slots& EventBase::WritableSlots() {
    if (!_slots) {
        _slots = std::make_shared<Slots>();
    } else if (_slots.use_count() > 1) {
        // Copies the pointers, not the slots, and leaves a running dispatch its old list.
        _slots = std::make_shared<Slots>(*_slots);
    }
    return *_slots;
}

Subscription EventBase::Add(Detail::Life* receiver, MethodKey method, Call call) {
    Slots& slots = WritableSlots();
    // Handlers of dead receivers are cleared out here, which keeps them from piling up.
    std::erase_if(slots, [](const auto& slot) { return slot->HasExpired(); });
    slots.push_back(std::make_shared<const Slot>(++lastSubscription, LifeToken(receiver), method, std::move(call)));
    return {lastSubscription};
}

void EventBase::Remove(const Detail::Life* receiver, MethodKey method) {
    if (!_slots) return;
    Slots& slots = WritableSlots();
    const auto latest = std::find_if(slots.rbegin(), slots.rend(), [&](const auto& slot) {
        return slot->receiver.Get() == receiver && slot->method == method;
    });
    // A reverse iterator's base is one element further on, so the next one's base is the match
    // itself. A handler added twice loses its later entry.
    if (latest != slots.rend()) slots.erase(std::next(latest).base());
}

void EventBase::Unsubscribe(Subscription subscription) {
    if (_slots) std::erase_if(WritableSlots(), [&](const auto& slot) { return slot->id == subscription.id; });
}

void EventBase::UnsubscribeAll(const Receiver* receiver) {
    const Detail::Life* life = Detail::LifeOf(receiver);
    if (_slots) std::erase_if(WritableSlots(), [&](const auto& slot) { return slot->receiver.Get() == life; });
}

bool EventBase::HasSubscribers() const {
    return _slots && std::ranges::any_of(*_slots, [](const auto& slot) { return !slot->HasExpired(); });
}

void EventBase::Dispatch(const void* arguments) const {
    const std::shared_ptr<const Slots> snapshot = _slots;
    if (!snapshot) return;
    for (const auto& slot : *snapshot) {
        // Checked at each handler's turn, as an earlier one may have destroyed this receiver.
        if (slot->HasExpired()) continue;
        // A shared receiver may drop its last owner in its own handler.
        const Detail::Life* life = slot->receiver.Get();
        const auto held = life ? life->receiver->weak_from_this().lock() : nullptr;
        RunGuarded("an event handler", [&] { slot->call(arguments); });
    }
}

}  // namespace Engine
