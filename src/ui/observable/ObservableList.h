#pragma once

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace GameCore {

template <class TItemModel>
struct ObservableListChange_ElementAdded {
    TItemModel NewItem;
};

template <class TItemModel>
struct ObservableListChange_ElementRemoved {
    TItemModel RemovedItem;
};

template <class TItemModel>
struct ObservableListChange_Set {
    std::vector<TItemModel> NewItems;      ///< the whole new content
    std::vector<TItemModel> RemovedItems;  ///< the distinct items that are no longer in it
};

template <class TItemModel>
struct ObservableListChange_Clear {
    std::vector<TItemModel> RemovedItems;
};

template <class TItemModel>
using ObservableListChange =
    std::variant<ObservableListChange_ElementAdded<TItemModel>, ObservableListChange_ElementRemoved<TItemModel>,
                 ObservableListChange_Set<TItemModel>, ObservableListChange_Clear<TItemModel>>;

/// The read side of an `ObservableList`.
template <class TItemModel>
class IObservableList {
public:
    using Changes = std::vector<ObservableListChange<TItemModel>>;

    int Count() const { return static_cast<int>(_list.size()); }
    bool Contains(const TItemModel& item) const { return std::find(begin(), end(), item) != end(); }
    const std::vector<TItemModel>& List() const { return _list; }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    /// One change as it happens, or all the late ones, newest first. The list has changed already.
    mutable Engine::Event<const Changes&> ListChangedEvent;

protected:
    std::vector<TItemModel> _list;
};

/// A list that reports its changes: at once, or with `lateNotify` at the next `NotifyLateChanges`.
template <class TItemModel>
class ObservableList : public IObservableList<TItemModel> {
public:
    void Add(TItemModel item, bool lateNotify = false) {
        _list.push_back(item);
        Report(ObservableListChange_ElementAdded<TItemModel>{std::move(item)}, lateNotify);
    }

    /// Removes the first occurrence. Without one it gives false and reports nothing.
    bool Remove(TItemModel item, bool lateNotify = false) {
        const auto found = std::find(_list.begin(), _list.end(), item);
        if (found == _list.end()) return false;
        _list.erase(found);
        Report(ObservableListChange_ElementRemoved<TItemModel>{std::move(item)}, lateNotify);
        return true;
    }

    void Set(std::vector<TItemModel> items, bool lateNotify = false) {
        std::vector<TItemModel> dropped;
        for (const TItemModel& item : std::exchange(_list, items)) {
            const bool listed = std::find(dropped.begin(), dropped.end(), item) != dropped.end();
            if (!listed && !this->Contains(item)) dropped.push_back(item);
        }
        Report(ObservableListChange_Set<TItemModel>{std::move(items), std::move(dropped)}, lateNotify);
    }

    /// Also discards the late changes so far.
    void Clear(bool lateNotify = false) {
        _lateChanges.clear();
        Report(ObservableListChange_Clear<TItemModel>{std::exchange(_list, {})}, lateNotify);
    }

    /// Raises the event even when there are none.
    void NotifyLateChanges() {
        auto changes = std::exchange(_lateChanges, {});
        std::ranges::reverse(changes);
        InvokeOnChangedEvent(changes);
    }

private:
    using IObservableList<TItemModel>::_list;

    void Report(ObservableListChange<TItemModel> change, bool lateNotify) {
        if (lateNotify) {
            _lateChanges.push_back(std::move(change));
        } else {
            InvokeOnChangedEvent({std::move(change)});
        }
    }

    void InvokeOnChangedEvent(const typename IObservableList<TItemModel>::Changes& changes) {
        this->ListChangedEvent.Raise(changes);
    }

    std::vector<ObservableListChange<TItemModel>> _lateChanges;  ///< oldest first
};

/// What to do with each element of a list; all are optional.
template <class TItem>
struct ElementActions {
    using Action = std::function<void(const TItem&)>;

    Action OnAdd;  ///< after a `Set`, also for the items that stayed
    Action OnRemove;
    std::function<bool(const TItem&)> Filter;
    Action OnExistingSubscribe;    ///< in place of `OnAdd`, for what is in the list at the start
    Action OnExistingUnsubscribe;  ///< in place of `OnRemove`, for what is in the list at the cancel

    /// No filter lets every item pass.
    bool CheckFilter(const TItem& item) const { return !Filter || Filter(item); }

    /// Takes a copy of the items, since an action may change the list.
    void Apply(const Action& action, std::vector<TItem> items) const {
        for (const TItem& item : items) {
            if (action && CheckFilter(item)) action(item);
        }
    }

    void operator()(const ObservableListChange_ElementAdded<TItem>& change) const { Apply(OnAdd, {change.NewItem}); }
    void operator()(const ObservableListChange_ElementRemoved<TItem>& change) const {
        Apply(OnRemove, {change.RemovedItem});
    }
    void operator()(const ObservableListChange_Clear<TItem>& change) const { Apply(OnRemove, change.RemovedItems); }
    void operator()(const ObservableListChange_Set<TItem>& change) const {
        Apply(OnRemove, change.RemovedItems);
        Apply(OnAdd, change.NewItems);
    }
};

/// Names a subscription of `ApplyToAllFutureElements`, for cancelling it.
template <class TItem>
struct FutureElementsSubscription {
    Engine::Subscription ChangeHandler;
    ElementActions<TItem> Actions;
};

inline namespace ObservableListExtensions {

/// Applies the actions to what is in the list now, and to all that comes and goes while `receiver` lives:
/// `_items = ApplyToAllFutureElements(shop.Items(), this, {.OnAdd = watch, .OnRemove = forget});`
template <class TItem, class R>
FutureElementsSubscription<TItem> ApplyToAllFutureElements(const IObservableList<TItem>& list, R* receiver,
                                                           std::type_identity_t<ElementActions<TItem>> actions) {
    actions.Apply(actions.OnExistingSubscribe ? actions.OnExistingSubscribe : actions.OnAdd, list.List());
    const auto OnListChange = [actions](const typename IObservableList<TItem>::Changes& changes) {
        for (const auto& change : changes) std::visit(actions, change);
    };
    return {list.ListChangedEvent.Subscribe(receiver, OnListChange), std::move(actions)};
}

/// Ends the subscription and lets go of what is in the list now. Harmless on one that is empty or cancelled.
template <class TItem>
void ApplyToAllFutureElements_Cancel(const IObservableList<TItem>& list,
                                     FutureElementsSubscription<TItem>& subscription) {
    const auto [changeHandler, actions] = std::exchange(subscription, {});
    list.ListChangedEvent.Unsubscribe(changeHandler);
    actions.Apply(actions.OnExistingUnsubscribe ? actions.OnExistingUnsubscribe : actions.OnRemove, list.List());
}

}  // namespace ObservableListExtensions
}  // namespace GameCore
