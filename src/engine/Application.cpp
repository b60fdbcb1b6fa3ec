#include "engine/Application.h"

#include "engine/System.h"
#include "engine/canvas/text/Typography.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Process.h"
#include "engine/core/Random.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Window.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace Engine {
namespace {

Application* current = nullptr;

}  // namespace

Application::Application(Options options) : _options(std::move(options)) {
    if (current) throw std::logic_error("An engine is already running");
    Process::KeepOnWhenOutputCloses();
    Content::SetOverlays(_options.contentOverlays);
    // Every text is laid out in them: a game that cannot read its fonts ends as it starts, naming the file, before
    // anything is opened.
    Typography::GetFont(false);
    Typography::GetFont(true);
    // Every scene's colliders and paths are made by them, where what fails is logged and the scene goes on: battles
    // would be played that nothing can be fired or driven in. A game that cannot read them ends as it starts too.
    PhysicsSettings::Current();
    NavigationSettings::Current();
    DataFolder::Open(_options.dataFolder);
    Log::OpenFile(_options.dataFolder / "ironhowl.log");
    Preferences::Open();
    Localization::Language();  // the saved choice, and with it how numbers are written, from the first frame on
    Random::Seed(_options.seed);
    Process::CatchCloseSignals();
    current = this;
}

Application::~Application() {
    if (_quitting) World::Get().AnnounceQuit();
    World::Get().ShutDown();
    Preferences::Commit();
    DestroyStatics();
    current = nullptr;
}

Application& Application::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

bool Application::IsRunning() { return current != nullptr; }

void Application::RunFrame(float realSeconds, bool draw) {
    if (Process::CloseSignal()) Quit();
    RunSteps(realSeconds, draw);
    if (_ending) std::rethrow_exception(std::exchange(_ending, nullptr));
}

void Application::EndWith(std::exception_ptr error) {
    if (!_ending) _ending = std::move(error);
}

void Application::RunSteps(float realSeconds, bool draw) {
    if (_paused) {
        Window::ShowPresented();
        _frameStart.reset();  // a pause is no frame's time
        RunSystems(Phase::Input);
        RunSystems(Phase::Network);
        return;
    }
    const std::pair start{_wallClock.Seconds(), _cpuClock.Seconds()};
    if (_frameStart) {
        _lastFrame = {.total = start.first - _frameStart->first,
                      .mainThread = start.second - _frameStart->second,
                      .draw = std::exchange(_drawSeconds, 0.0)};
    }
    _frameStart = start;
    World& world = World::Get();
    Time::BeginFrame(realSeconds);
    RunSystems(Phase::Input);
    RunPhysics();
    world.RunFrame();
    Scheduler::Run(NextFrame);
    RunSystems(Phase::Tweens);
    RunSystems(Phase::Animation);
    world.RunLateFrame();
    RunSystems(Phase::Cameras);
    RunSystems(Phase::Effects);
    RunSystems(Phase::Layout);
    if (draw) {
        Draw();
        RunSystems(Phase::Present);
    }
    Scheduler::Run(EndOfFrame);
    world.EndFrame();
    Preferences::CommitFrame();
    RunSystems(Phase::Network);
}

void Application::RunPhysics() {
    while (Time::BeginPhysicsStep()) {
        RunSystems(Phase::BeforePhysicsStep);
        World::Get().RunPhysicsStep();
        const auto stopwatch = Stopwatch::ThreadCpu();
        RunSystems(Phase::PhysicsStep);
        _timings.physics += stopwatch.Seconds();
        Scheduler::Run(NextPhysicsStep);
    }
    RunSystems(Phase::AfterPhysics);
}

void Application::Draw() {
    const auto stopwatch = Stopwatch::Wall();
    RunSystems(Phase::Draw);
    RunSystems(Phase::DrawOverlay);
    // With nothing to show, presenting only hands the frame to the rasteriser, and the next frame's draw waits for it
    // to finish: that wait is most of the cost.
    if (IsHeadless()) RunSystems(Phase::Present);
    _drawSeconds += stopwatch.Seconds();
    _timings.draw += stopwatch.Seconds();
}

void Application::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) return;
    World::Get().AnnouncePause(paused);
    OnPaused.Raise(paused);
    Preferences::Commit();
}

void Application::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) == focused) return;
    World::Get().AnnounceFocus(focused);
    OnFocusChanged.Raise(focused);
}

}  // namespace Engine
