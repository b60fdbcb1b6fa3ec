#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/content/Resources.h"
#include "engine/scene/Scenes.h"

namespace Testing {

/// A fresh engine on a temporary data folder, with tests/content/ laid over the real content.
///
/// Frames are 1/60 s and move the wall clock, which starts at 2030-01-01T12:00:00 UTC. An error line that was not
/// allowed fails the test.
class World {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    explicit World(std::uint64_t seed = 1);
    ~World();

    void RunFrames(int count = 1);
    void Run(float realSeconds);

    /// False if the condition did not come true in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float realSeconds = 30);

    /// Builds and activates an object written as in a scene: `Place("{use: units/tank, position: [0, 0, 9]}")`.
    Engine::Ref<Engine::SceneObject> Place(std::string_view yaml,
                                           const Engine::Ref<Engine::Transform>& parent = nullptr);

    /// A new object with one component.
    template <class T>
    Engine::Ref<T> Make(std::string name = "Object") {
        return Engine::SceneObject::Create(std::move(name))->Add<T>();
    }

    /// Starts a routine on a host that survives scene loads.
    Engine::RoutineHandle Start(Engine::Routine routine);

    /// Lays a file over the content, for this world and its restarts: `WriteContent("templates/box.yaml", "...")`.
    void WriteContent(const std::string& path, std::string_view text);
    /// Lays a file that stops where `text` does, inside its last line, as one cut short does.
    void WriteCutContent(const std::string& path, std::string_view text);

    /// A new engine on the same data, as after a kill: nothing is told of a pause or of quitting.
    void Restart(double secondsLater = 0);

    void MoveClock(double seconds);

    /// Tolerates error lines that hold this text.
    void AllowError(std::string text);

    /// How many lines logged so far, of any level, hold this text.
    int Logged(std::string_view text) const;

    const std::filesystem::path& DataFolder() const;
    /// The text of the key as the save on disk holds it, which is what a kill now would leave; empty if absent.
    std::string OnDisk(std::string_view key) const;
    Engine::Application& App();

private:
    struct State;

    void Boot();

    std::unique_ptr<State> _state;
};

}  // namespace Testing
