#include "engine/content/LoadingStep.h"

#include "engine/Application.h"
#include "engine/content/ContentNode.h"

namespace Engine {
namespace {

void End() {
    if (!Application::IsRunning()) throw;
    Application::Current().EndWith(std::current_exception());
}

}  // namespace

Routine RunLoadingStep(Routine step) {
    try {
        co_await std::move(step);
    } catch (const ContentError&) {
        End();
    }
}

void RunLoadingStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const ContentError&) {
        End();
    }
}

}  // namespace Engine
