#pragma once

#include "engine/core/Color.h"
#include "engine/core/Time.h"

namespace Engine {

/// A value that glides to its goal in real time. It is worked out when read, so it costs nothing a frame.
template <class T>
class Fade {
public:
    explicit Fade(T value) : _from(value), _to(value) {}

    void Start(T goal, float seconds) {
        _from = Value();
        _to = goal;
        _start = Time::PreciseNow(true);
        _seconds = seconds;
    }

    T Value() const {
        const auto elapsed = static_cast<float>(Time::PreciseNow(true) - _start);
        return elapsed >= _seconds ? _to : Lerp(_from, _to, elapsed / _seconds);
    }

private:
    T _from;
    T _to;
    double _start = 0.0;
    float _seconds = 0.0f;
};

}  // namespace Engine
