#pragma once

#include <functional>
#include <utility>

namespace Engine {

/// A custom wait: tested when awaited and then exactly once a frame. One that is already over costs no frame.
/// Await a temporary, a local, or a `std::shared_ptr` to one (which is held meanwhile).
class Wait {
public:
    virtual ~Wait() = default;
    virtual bool KeepWaiting() = 0;
};

/// `co_await Until([this] { return _ready; });`
class Until : public Wait {
public:
    explicit Until(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool KeepWaiting() override { return !_condition(); }

private:
    std::function<bool()> _condition;
};

class While : public Wait {
public:
    explicit While(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool KeepWaiting() override { return _condition(); }

private:
    std::function<bool()> _condition;
};

/// A delay counted from when it is awaited; it lasts at least until the next frame.
struct Delay {
    float seconds = 0;
    bool unscaled = false;
};

inline Delay Seconds(float seconds) { return {seconds, false}; }
inline Delay RealSeconds(float seconds) { return {seconds, true}; }

/// The points of a frame at which routines resume: `co_await NextFrame;`
enum class Moment { NextFrame, EndOfFrame, NextPhysicsStep };
using enum Moment;

}  // namespace Engine
