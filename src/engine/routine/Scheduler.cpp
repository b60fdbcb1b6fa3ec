#include "engine/routine/Scheduler.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

constexpr int DefaultWaitLimit = 10'000;

/// Makes a wait of a whole number of frames immune to the rounding of their lengths.
constexpr double DeadlineTolerance = 1e-6;

/// The clocks as one pass over the routines sees them.
struct Pass {
    static Pass At(Moment moment) { return {moment, Time::Frame(), {Time::PreciseNow(false), Time::PreciseNow(true)}}; }

    Moment moment;
    int frame;
    double now[2];  ///< scaled, unscaled
};

struct Running {
    ~Running();

    std::vector<std::shared_ptr<Detail::Chain>> chains;
    int waitLimit = DefaultWaitLimit;
};

Static<Running> running;

/// The chain whose frame is on the stack.
Detail::Chain* executing = nullptr;

/// The frame of the pass under way, which spares each wait asking the clock; -1 outside a pass.
int passFrame = -1;

}  // namespace

/// A started routine with everything nested in it. It owns their frames.
class Detail::Chain {
public:
    explicit Chain(Promise* root) { Enter(root); }
    ~Chain() { Stop(); }

    bool IsRunning() const { return _top && !_stopped; }

    void Stop() {
        _stopped = true;
        if (_busy) return;
        _busy = true;
        while (_top) Leave();
        _awaited = nullptr;
        _busy = false;
    }

    bool IsDue(const Pass& pass) const {
        if (_moment != pass.moment || pass.frame < _firstFrame) return false;
        return _kind != Kind::Deadline || pass.now[_unscaled] >= _deadline;
    }

    /// Tests the wait, and if it is over runs on to the next one that is not.
    void Step() {
        if (!IsRunning() || _busy) return;
        _busy = true;
        Chain* const outer = std::exchange(executing, this);
        Advance();
        executing = outer;
        _busy = false;
        if (_stopped) Stop();
    }

    void Enter(Promise* nested) {
        _kind = Kind::Ready;
        if (!nested) return;
        nested->awaiter = _top;
        _top = nested;
        const Life* self = nested->guard.Get();
        if (!self) return;
        if (!self->receiver) {
            _seenLosses = lostReceivers - 1;
        } else if (!nested->held) {
            nested->held = self->receiver->weak_from_this().lock();
        }
    }

    void WaitFor(Moment moment) {
        _kind = Kind::Moment;
        _moment = moment;
        _firstFrame = moment == NextFrame ? (passFrame >= 0 ? passFrame : Time::Frame()) + 1 : 0;
    }

    void WaitFor(Delay delay) {
        WaitFor(NextFrame);
        _kind = Kind::Deadline;
        _unscaled = delay.unscaled;
        _deadline = Time::PreciseNow(_unscaled) + (delay.seconds > 0 ? delay.seconds - DeadlineTolerance : 0);
    }

    void WaitFor(Wait* wait) {
        WaitFor(NextFrame);
        _kind = wait ? Kind::Custom : Kind::Ready;
        _wait = wait;
    }

    void WaitFor(RoutineHandle handle) {
        WaitFor(NextFrame);
        _kind = Kind::Handle;
        _awaited = std::move(handle);
    }

    std::exception_ptr exception;  ///< on its way to the top frame

private:
    enum class Kind { Ready, Moment, Deadline, Custom, Handle };

    void Advance() {
        const int limit = running->waitLimit;
        for (int waits = 0; IsRunning(); ++waits) {
            if (_seenLosses != lostReceivers) DropOrphanedFrames();
            if (!IsRunning() || KeepsWaiting() || _stopped) return;
            if (limit > 0 && waits >= limit) {
                Log::Error("Routine {} passed {} waits without giving up the frame", _top->name, limit);
                WaitFor(NextFrame);
                return;
            }
            _kind = Kind::Ready;
            _top->frame.resume();
            if (_top->frame.done()) {
                Return();
            } else if (_kind == Kind::Moment || _kind == Kind::Deadline) {
                return;
            }
        }
    }

    bool KeepsWaiting() {
        if (_kind == Kind::Handle) {
            if (_awaited.IsRunning()) return true;
            _awaited = nullptr;
        }
        try {
            return _kind == Kind::Custom && _wait->KeepWaiting();
        } catch (...) {
            exception = std::current_exception();
            return false;
        }
    }

    /// Goes back to the awaiter of the top frame; an exception that has reached the root is logged.
    void Return() {
        const char* name = _top->name;
        Leave();
        _kind = Kind::Ready;
        if (!_top && exception) RunGuarded(name, [this] { std::rethrow_exception(std::exchange(exception, {})); });
    }

    void Leave() { std::exchange(_top, _top->awaiter)->frame.destroy(); }

    /// Ends the outermost member routine whose object's memory is gone, with all that is nested in it.
    void DropOrphanedFrames() {
        _seenLosses = lostReceivers;
        const Promise* orphan = nullptr;
        for (const Promise* frame = _top; frame; frame = frame->awaiter) {
            if (frame->guard.Get() && !frame->guard.Get()->receiver) orphan = frame;
        }
        if (!orphan) return;
        while (_top != orphan) Leave();
        if (orphan->awaiter) {
            exception =
                std::make_exception_ptr(std::runtime_error(fmt::format("The object of {} is gone", orphan->name)));
        }
        Return();
    }

    Promise* _top = nullptr;
    Kind _kind = Kind::Ready;
    Moment _moment = NextFrame;
    int _firstFrame = 0;
    bool _unscaled = false;
    bool _busy = false;
    bool _stopped = false;
    double _deadline = 0;
    Wait* _wait = nullptr;
    RoutineHandle _awaited;
    std::uint64_t _seenLosses = lostReceivers;
};

Running::~Running() {
    for (const auto& chain : std::exchange(chains, {})) chain->Stop();
}

namespace Detail {

Promise::Promise() = default;
Promise::Promise(const Receiver* self) : guard(LifeOf(self)), held(self ? self->weak_from_this().lock() : nullptr) {}
Promise::~Promise() {
    // Let go of the guard first, so that the end of a shared object does not count as a loss.
    guard = {};
}

void Promise::unhandled_exception() { executing->exception = std::current_exception(); }

void Awaiter::await_resume() const {
    if (executing->exception) std::rethrow_exception(std::exchange(executing->exception, {}));
}

void NestedAwaiter::await_suspend(std::coroutine_handle<>) { executing->Enter(routine.Release()); }
void MomentAwaiter::await_suspend(std::coroutine_handle<>) const { executing->WaitFor(moment); }
void DelayAwaiter::await_suspend(std::coroutine_handle<>) const { executing->WaitFor(delay); }
void HandleAwaiter::await_suspend(std::coroutine_handle<>) const { executing->WaitFor(handle); }
void WaitAwaiter::await_suspend(std::coroutine_handle<>) const { executing->WaitFor(wait); }

}  // namespace Detail

Routine::~Routine() {
    if (_promise) _promise->frame.destroy();
}

bool RoutineHandle::IsRunning() const { return _chain && _chain->IsRunning(); }

void RoutineHandle::Stop() const {
    // The handle may itself live in a frame that the stop frees.
    if (const auto chain = _chain) chain->Stop();
}

RoutineHandle Scheduler::Start(Routine routine, std::vector<RoutineHandle>& owned) {
    const auto chain = std::make_shared<Detail::Chain>(routine.Release());
    running->chains.push_back(chain);
    owned.emplace_back(chain);
    chain->Step();
    return RoutineHandle(chain);
}

void Scheduler::Run(Moment moment) {
    const Pass pass = Pass::At(moment);
    auto& chains = running->chains;
    struct PassFrame {
        explicit PassFrame(int frame) { passFrame = frame; }
        ~PassFrame() { passFrame = -1; }
    } const during(pass.frame);
    // Routines started during the pass wait for the next one.
    for (std::size_t i = 0, count = chains.size(); i < count; ++i) {
        if (chains[i]->IsDue(pass)) chains[i]->Step();
    }
    if (moment == EndOfFrame) std::erase_if(chains, [](const auto& chain) { return !chain->IsRunning(); });
}

void Scheduler::SetWaitLimit(int waits) { running->waitLimit = waits; }

}  // namespace Engine
