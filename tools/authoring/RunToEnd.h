#pragma once

#include "engine/Application.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/tasks/Task.h"

namespace Authoring {

/// Runs a task on the running engine, frame after frame, until it ends: for the tools, which have no frame loop of
/// their own. Throws when the task ended without a result.
template <class T>
T RunToEnd(const Utils::Task<T>& task) {
    constexpr float FrameSeconds = 1.0f / 60;
    const Engine::Ref<Engine::Component> host = Engine::SceneObject::Create("Task host")->Add<Engine::Component>();
    const Engine::RoutineHandle run = host->StartRoutine(task.Execute());
    while (run.IsRunning()) Engine::Application::Current().RunFrame(FrameSeconds);
    return task.Result();
}

}  // namespace Authoring
