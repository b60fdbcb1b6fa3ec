#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// A scene that the `SceneManager` can load.
class SceneData {
public:
    static void Describe(Engine::Fields<SceneData>& fields);

    SceneData() = default;
    SceneData(std::string name, int index) : name(std::move(name)), index(index) {}

    const std::string& Name() const { return name; }
    int Index() const { return index; }
    std::string ToString() const;

private:
    std::string name;
    int index = -1;  ///< its build index; a level needs none
};

/// Loads the game's scenes, each in place of all that is loaded. Mission scenes, which go on top, are not its business.
class SceneManager : public GameSingleton<SceneManager> {
public:
    /// Called once a frame until the load is done, with a value from 0 to 1. It never sees the finished state.
    using Progress = std::function<void(float)>;

    static constexpr int LobbySceneIndex = 1;

    static void Describe(Engine::Fields<SceneManager>& fields);

    /// The scene that it loaded last.
    const std::optional<SceneData>& CurrentSceneData() const { return currentSceneData; }
    /// Before its first load, that of the active scene.
    int CurrentSceneIndex() const;

    /// These two throw unless the scene is registered.
    Engine::Routine LoadSceneAsync(int index, Progress progress = {});
    Engine::Routine LoadSceneAsync(std::string sceneName, Progress progress = {});
    Engine::Routine LoadSceneAsync(SceneData data, Progress progress = {});
    Engine::Routine LoadPvpSceneAsync(Progress progress = {}) { return LoadSceneAsync(_pvpScene, progress); }
    Engine::Routine LoadAssetTestSceneAsync(Progress progress = {}) {
        return LoadSceneAsync(_assetTestScene, progress);
    }

    /// Does nothing for a scene that is not registered.
    Engine::Routine RestartSceneContent(std::string sceneName);

private:
    std::vector<SceneData> scenes;
    SceneData _pvpScene;
    SceneData _assetTestScene;
    std::optional<SceneData> currentSceneData;
};

}  // namespace GameCore
