/*
 * Checks that an observable number announces real changes alone, and that a subscription tied to
 * enabling follows its source without doubling.
 */
#include "toolkit/observable/Observable.h"

using namespace Template::Tools;

TEST(Observable, AnnouncesOnlyRealChanges) {
    ObservableInt count(7);
    std::vector<int> seen;
    count.ValueChangedEvent.SubscribeStatic([&] { seen.push_back(count); });
    count.SetValue(7);
    count *= 1;
    count /= 2;
    // The value goes 7, 7, 7, then 7 / 2 = 3, then 0, as dividing by zero yields zero; the repeat
    // leaves 0 and stays silent.
    count /= 0;
    count /= 0;
    EXPECT_THAT(seen, testing::ElementsAre(3, 0));
}

TEST(SubscribeOnEnable, KeepsOneSubscriptionOnTheCurrentSource) {
    struct Source : Engine::Receiver {
        Engine::Event<> Pinged;
    };
    struct Listener : Engine::Receiver {
        void Hear() { ++heard; }
        int heard = 0;
    };
    Source first, second;
    Listener listener;
    SubscribeOnEnable<Source*> link([&](Source* source) { source->Pinged.Subscribe(&listener, &Listener::Hear); },
                                    [&](Source* source) { source->Pinged.Unsubscribe(&listener, &Listener::Hear); });
    link.Set(&first);
    link.Set(&second);
    link.OnDisabled();
    EXPECT_FALSE(first.Pinged.HasSubscribers() || second.Pinged.HasSubscribers());

    link.OnEnabled();
    // Enabling twice must not subscribe twice, or one Raise would be heard two times.
    link.OnEnabled();
    second.Pinged.Raise();
    EXPECT_EQ(listener.heard, 1);
}
