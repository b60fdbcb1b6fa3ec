#pragma once

#include <functional>

#include "battle/units/Unit.h"

namespace GameCore {

/// Keeps a value for each enabled unit that a filter accepts, in order of registration. `TCachedData` is a handle: the
/// filter leaves a unit out by returning an empty one. Units that die stay in it.
template <class TCachedData>
class UnitDataCache : public Engine::Receiver {
public:
    using Filter = std::function<TCachedData(const Engine::Ref<Unit>&)>;
    using Release = std::function<void(const Engine::Ref<Unit>&, const TCachedData&)>;

    explicit UnitDataCache(Filter filterSelectAndSubscribe, Release unsubscribe = {})
        : _filterSelectAndSubscribe(std::move(filterSelectAndSubscribe)), _unsubscribe(std::move(unsubscribe)) {}

    /// Takes in the units that are enabled already, without raising `ChangedEvent`.
    void StartCheckingUnitList() {
        Unit::OnUnitEnabled->Subscribe(this, [this](const Engine::Ref<Unit>& unit) {
            if (Register(unit)) ChangedEvent.Raise();
        });
        Unit::OnUnitDisabled->Subscribe(this, &UnitDataCache::Unregister);
        for (const auto& unit : std::vector(*Unit::List)) Register(unit);
    }

    /// Releases every entry.
    void StopCheckingUnitList() {
        Unit::OnUnitEnabled->UnsubscribeAll(this);
        Unit::OnUnitDisabled->UnsubscribeAll(this);
        for (const auto& [unit, data] : std::exchange(_unitsAndData, {})) {
            if (_unsubscribe) _unsubscribe(unit, data);
        }
    }

    /// Calls `check` at that period for good, resting while the cache is empty.
    Engine::Routine CheckEvery(float periodSec, std::function<void()> check) {
        for (;;) {
            co_await Engine::While([this] { return IsEmpty(); });
            co_await Engine::Seconds(periodSec);
            check();
        }
    }

    /// Empty for a unit that is not in the cache.
    TCachedData DataOf(const Engine::Ref<Unit>& unit) const {
        const auto entry = Find(unit);
        return entry == end() ? TCachedData() : entry->second;
    }

    bool IsEmpty() const { return _unitsAndData.empty(); }
    auto begin() const { return _unitsAndData.begin(); }
    auto end() const { return _unitsAndData.end(); }

    /// A unit has been taken in or dropped.
    Engine::Event<> ChangedEvent;

private:
    auto Find(const Engine::Ref<Unit>& unit) const {
        return std::find_if(begin(), end(), [&](const auto& entry) { return entry.first == unit; });
    }

    bool Register(const Engine::Ref<Unit>& unit) {
        TCachedData data = _filterSelectAndSubscribe(unit);
        if (!data) return false;
        _unitsAndData.emplace_back(unit, std::move(data));
        return true;
    }

    void Unregister(const Engine::Ref<Unit>& unit) {
        const auto entry = Find(unit);
        if (entry == end()) return;
        const TCachedData data = entry->second;
        _unitsAndData.erase(entry);
        if (_unsubscribe) _unsubscribe(unit, data);
        ChangedEvent.Raise();
    }

    std::vector<std::pair<Engine::Ref<Unit>, TCachedData>> _unitsAndData;
    Filter _filterSelectAndSubscribe;
    Release _unsubscribe;
};

/// The `Source` components on the enabled units. `ChangedEvent` also passes on an event of each.
template <class Source>
class SourceCache : public UnitDataCache<Engine::Ref<Source>> {
public:
    using StatusEvent = Engine::Event<Engine::Ref<Source>> Source::*;

    explicit SourceCache(StatusEvent status)
        : UnitDataCache<Engine::Ref<Source>>(
              [this, status](const Engine::Ref<Unit>& unit) {
                  const auto source = unit->Get<Source>();
                  if (source) (*source.*status).Subscribe(this, &SourceCache::PassOn);
                  return source;
              },
              [this, status](const Engine::Ref<Unit>&, const Engine::Ref<Source>& source) {
                  Engine::Unsubscribe(source, status, this, &SourceCache::PassOn);
              }) {}

private:
    void PassOn() { this->ChangedEvent.Raise(); }
};

}  // namespace GameCore
