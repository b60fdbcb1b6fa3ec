#include "engine/content/LoadingStep.h"

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/content/ContentNode.h"
#include "engine/content/UnfitFile.h"

namespace Engine {
namespace {

void End(std::exception_ptr error = std::current_exception()) {
    if (!Application::IsRunning()) std::rethrow_exception(error);
    Application::Current().EndWith(std::move(error));
}

/// A file that the step loads by its path and cannot use is told as the damaged file that it is.
std::exception_ptr AsDamaged(const UnfitFile& unfit) {
    return std::make_exception_ptr(DamagedFile(fmt::format("content/{}: {}", unfit.Path(), unfit.Why())));
}

}  // namespace

Routine RunLoadingStep(Routine step) {
    try {
        co_await std::move(step);
    } catch (const ContentError&) {
        End();
    } catch (const UnfitFile& unfit) {
        End(AsDamaged(unfit));
    }
}

void RunLoadingStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const ContentError&) {
        End();
    } catch (const UnfitFile& unfit) {
        End(AsDamaged(unfit));
    }
}

}  // namespace Engine
