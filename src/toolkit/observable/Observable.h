#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"

namespace Template::Tools {

/// A value that announces its changes. Handlers read `Value` themselves.
template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }

    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        ValueChangedEvent.Raise();
    }

    Engine::Event<> ValueChangedEvent;

private:
    T _value{};
};

/// An observable number that can be changed by arithmetic. An integer divided by zero becomes zero.
template <class T>
class ObservableNumber : public Observable<T> {
public:
    using Observable<T>::Observable;

    ObservableNumber& operator+=(T amount) { return Become(this->Value() + amount); }
    ObservableNumber& operator-=(T amount) { return Become(this->Value() - amount); }
    ObservableNumber& operator*=(T factor) { return Become(this->Value() * factor); }
    ObservableNumber& operator/=(T divisor) {
        return Become(std::is_integral_v<T> && divisor == 0 ? 0 : this->Value() / divisor);
    }

private:
    ObservableNumber& Become(T value) {
        this->SetValue(value);
        return *this;
    }
};

using ObservableInt = ObservableNumber<int>;
using ObservableFloat = ObservableNumber<float>;
using ObservableBool = Observable<bool>;

/// Keeps one subscription in step with its owner, which calls `OnEnabled` and `OnDisabled` from its own.
/// `TEventSource` is a handle or a pointer.
template <class TEventSource>
class SubscribeOnEnable {
public:
    using Action = std::function<void(const TEventSource&)>;

    SubscribeOnEnable(Action subscribe, Action unsubscribe)
        : _subscribe(std::move(subscribe)), _unsubscribe(std::move(unsubscribe)) {}

    const TEventSource& EventSource() const { return _eventSource; }

    /// Subscribes at once, whether or not the owner is enabled.
    void Set(TEventSource eventSource) {
        OnDisabled();
        _eventSource = std::move(eventSource);
        if (_eventSource) _subscribe(_eventSource);
    }

    void OnEnabled() { Set(_eventSource); }

    void OnDisabled() {
        if (_eventSource) _unsubscribe(_eventSource);
    }

private:
    TEventSource _eventSource{};
    Action _subscribe;
    Action _unsubscribe;
};

}  // namespace Template::Tools
