/*
 * Checks what Event promises while subscriptions and lifetimes change: removal one at a time,
 * changes made in the middle of a raise, copies, dead receivers and handlers that throw. Listener
 * is both a receiver and, through its own event, a source.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "support/World.h"

using namespace Engine;

namespace {

struct Listener : Receiver {
    void Add(int value) { sum += value; }
    void Count() { ++calls; }

    int sum = 0;
    int calls = 0;
    Event<int> OnChanged;
};

TEST(Event, HandlersAddedTwiceAreRemovedOneAtATime) {
    Event<int> event;
    Listener listener;
    event.Subscribe(&listener, &Listener::Add);
    event.Subscribe(&listener, &Listener::Add);
    event.Subscribe(&listener, &Listener::Count);
    event.Raise(1);
    event.Unsubscribe(&listener, &Listener::Add);
    event.Raise(10);
    // The first raise reaches Add twice, giving 2; after one removal the second adds 10 once,
    // giving 12.
    EXPECT_EQ(listener.sum, 12);
    EXPECT_EQ(listener.calls, 2);
}

TEST(Event, AHandlerMayRemoveItselfAndDestroyTheNextReceiverAndTheEvent) {
    auto event = std::make_unique<Event<>>();
    auto next = std::make_unique<Listener>();
    std::string order;
    // Declared before it is assigned because the handler captures it by reference to remove
    // itself.
    Subscription first;
    first = event->SubscribeStatic([&] {
        event->Unsubscribe(first);
        event->SubscribeStatic([&] { order += "late "; });
        next.reset();
        // The event dies while it is being raised, yet this handler still uses its captures and
        // the last one must still run.
        event.reset();
        order += "first ";
    });
    event->Subscribe(next.get(), [&] { order += "dead "; });
    event->SubscribeStatic([&] { order += "last"; });
    event->Raise();
    // "late" was added during the raise and "dead" lost its receiver before its turn, so neither
    // runs.
    EXPECT_EQ(order, "first last");
}

TEST(Event, CopiesTakeNoSubscriptionsAndADeadSourceIsHarmless) {
    Listener listener;
    auto source = std::make_unique<Listener>();
    source->OnChanged.Subscribe(&listener, &Listener::Add);
    // Raises on a temporary copy; the listener is subscribed to the source alone and must hear
    // nothing.
    Listener(*source).OnChanged.Raise(1);
    EXPECT_EQ(listener.sum, 0);

    const Ref<Listener> handle = source.get();
    source.reset();
    Unsubscribe(handle, &Listener::OnChanged, &listener, &Listener::Add);
    EXPECT_FALSE(handle);
}

TEST(Event, AnExceptionEndsOneHandler) {
    Testing::World world;
    world.AllowError("boom");
    Event<> event;
    Listener listener;
    // The throwing handler comes first, so the count shows that the raise went on past it.
    event.SubscribeStatic([] { throw std::runtime_error("boom"); });
    event.Subscribe(&listener, &Listener::Count);
    event.Raise();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(world.Logged("boom"), 1);
}

}  // namespace
