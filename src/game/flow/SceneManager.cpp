/*
 * Finds a scene by index or name in the described list, then hands it to the overload that runs
 * the engine's load and waits for it frame by frame. That overload alone records the current
 * scene, and only after the wait, so during a load the previous scene is still reported.
 */
#include "game/flow/SceneManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/scene/Scenes.h"

namespace GameCore {

using namespace Engine;

void SceneData::Describe(Fields<SceneData>& fields) {
    fields.Required("name", &SceneData::name).Add("index", &SceneData::index);
}

std::string SceneData::ToString() const { return fmt::format("SceneData Index: {0} Name: {1}", index, name); }

REGISTER_TYPE(SceneManager, GameSingleton<SceneManager>);

void SceneManager::Describe(Fields<SceneManager>& fields) {
    fields.Add("scenes", &SceneManager::scenes)
        .Add("pvpScene", &SceneManager::_pvpScene)
        .Add("assetTestScene", &SceneManager::_assetTestScene);
}

int SceneManager::CurrentSceneIndex() const {
    // A recorded scene described without an index gives -1 here, not the active scene's build
    // index.
    return currentSceneData ? currentSceneData->Index() : Scenes::Active()->BuildIndex();
}

Routine SceneManager::LoadSceneAsync(int index, Progress progress) {
    // If two entries share an index, the first in the list is loaded.
    const auto found = std::ranges::find(scenes, index, &SceneData::Index);
    if (found == scenes.end()) {
        throw std::runtime_error(fmt::format("SceneData with index {0} is not registered in SceneManager", index));
    }
    co_await LoadSceneAsync(*found, progress);
}

Routine SceneManager::LoadSceneAsync(std::string sceneName, Progress progress) {
    const auto found = std::ranges::find(scenes, sceneName, &SceneData::Name);
    if (found == scenes.end()) {
        throw std::runtime_error(fmt::format("SceneData with name {} is not registered in SceneManager", sceneName));
    }
    co_await LoadSceneAsync(*found, progress);
}

// Taken by value, so the coroutine holds its own copy while it is suspended between frames.
Routine SceneManager::LoadSceneAsync(SceneData data, Progress progress) {
    const auto load = Scenes::Load(data.Name());
    while (!load->IsDone()) {
        // A load that is done at the first check never calls this.
        if (progress) progress(load->Progress());
        co_await NextFrame;
    }
    currentSceneData = data;
}

Routine SceneManager::RestartSceneContent(std::string sceneName) {
    const auto found = std::ranges::find(scenes, sceneName, &SceneData::Name);
    if (found != scenes.end()) co_await LoadSceneAsync(*found);
}

}  // namespace GameCore
