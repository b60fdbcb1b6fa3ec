/*
 * Checks which callbacks an observable list makes as its items come and go. The actions append a
 * verb and the item to one shared trace, and Taken hands that trace over and empties it, so an
 * expectation covers just the calls made since the previous one.
 */
#include "ui/observable/ObservableList.h"

#include <gmock/gmock.h>

using namespace GameCore;
using testing::ElementsAre;

namespace {

class ObservableLists : public testing::Test {
protected:
    ElementActions<int>::Action Note(const char* verb) {
        return [this, verb](int item) { trace.push_back(fmt::format("{}{}", verb, item)); };
    }
    std::vector<std::string> Taken() { return std::exchange(trace, {}); }

    ObservableList<int> list;
    Engine::Receiver watcher;
    std::vector<std::string> trace;
};

TEST_F(ObservableLists, ASubscriptionFollowsEveryKindOfChange) {
    list.Set({1, 2, 1, -5});
    auto subscription = ApplyToAllFutureElements(
        list, &watcher, {.OnAdd = Note("+"), .OnRemove = Note("-"), .Filter = [](int item) { return item > 0; }});
    EXPECT_THAT(Taken(), ElementsAre("+1", "+2", "+1"));

    // The 1 stood twice but is let go once, while 2, which was there before, is announced again.
    // The filter keeps -5 and -6 out of the trace.
    list.Set({2, 3, -6});
    EXPECT_THAT(Taken(), ElementsAre("-1", "+2", "+3")) << "a dropped item is let go, once";

    list.Add(2);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(9));
    // Remove took the first 2 of 2, 3, -6, 2, so the added one is still at the end.
    EXPECT_THAT(list.List(), ElementsAre(3, -6, 2));
    list.Clear();
    EXPECT_THAT(Taken(), ElementsAre("+2", "-2", "-3", "-2"));

    list.Add(7);
    ApplyToAllFutureElements_Cancel(list, subscription);
    // Cancelling lets go of the 7 still in the list; the second cancel adds nothing.
    ApplyToAllFutureElements_Cancel(list, subscription);
    list.Add(8);
    EXPECT_THAT(Taken(), ElementsAre("+7", "-7"));
}

TEST_F(ObservableLists, ExistingItemsMayHaveTheirOwnActions) {
    list.Add(1);
    auto subscription = ApplyToAllFutureElements(
        list, &watcher, {.OnAdd = Note("+"), .OnExistingSubscribe = Note("in"), .OnExistingUnsubscribe = Note("out")});
    list.Add(2);
    // Silent, because no OnRemove was given.
    list.Remove(1);
    ApplyToAllFutureElements_Cancel(list, subscription);
    EXPECT_THAT(Taken(), ElementsAre("in1", "+2", "out2"));
}

TEST_F(ObservableLists, LateChangesComeTogetherNewestFirstUnlessCleared) {
    ApplyToAllFutureElements(list, &watcher, {.OnAdd = Note("+"), .OnRemove = Note("-")});
    list.ListChangedEvent.Subscribe(&watcher, [&](const auto& changes) { Note("batch")(changes.size()); });
    list.Add(1, true);
    list.Add(2, true);
    list.Remove(1, true);
    EXPECT_THAT(Taken(), ElementsAre());
    list.NotifyLateChanges();
    list.NotifyLateChanges();
    // The second notification still raises the event, with an empty batch.
    EXPECT_THAT(Taken(), ElementsAre("-1", "+2", "+1", "batch3", "batch0"));

    list.Add(3, true);
    list.Clear(true);
    list.NotifyLateChanges();
    // The late Clear discards the waiting addition of 3, so no "+3" is heard.
    EXPECT_THAT(Taken(), ElementsAre("-2", "-3", "batch1"));
}

}  // namespace
