#include "engine/content/LoadingStep.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/content/ContentNode.h"
#include "engine/content/UnfitFile.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

/// How many steps of loading are under way, less the play held within them. A routine's step counts while it waits.
int loading = 0;
/// The mistakes logged while one is: the game ends with the first.
std::vector<std::string> loadingMistakes;

struct Loading {
    Loading() { ++loading; }
    ~Loading() { --loading; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
};

void End(std::exception_ptr error = std::current_exception()) {
    if (!Application::IsRunning()) std::rethrow_exception(error);
    Application::Current().EndWith(std::move(error));
}

/// A file that the step loads by its path and cannot use is told as the damaged file that it is.
std::exception_ptr AsDamaged(const UnfitFile& unfit) {
    return std::make_exception_ptr(DamagedFile(fmt::format("{}: {}", Content::Named(unfit.Path()), unfit.Why())));
}

}  // namespace

Routine RunLoadingStep(Routine step) {
    const Loading running;
    try {
        co_await std::move(step);
    } catch (const ContentError&) {
        End();
    } catch (const UnfitFile& unfit) {
        End(AsDamaged(unfit));
    }
}

void RunLoadingStep(const std::function<void()>& step) {
    const Loading running;
    try {
        step();
    } catch (const ContentError&) {
        End();
    } catch (const UnfitFile& unfit) {
        End(AsDamaged(unfit));
    }
}

void RunFirstLoadingStep(const std::function<void()>& step) {
    const Loading running;
    const std::size_t before = loadingMistakes.size();
    step();
    if (loadingMistakes.size() > before) throw DamagedFile(loadingMistakes[before]);
}

void LogContentMistake(std::string_view text) {
    Log::Error(text);
    if (loading == 0) return;
    loadingMistakes.emplace_back(text);
    // Only the first is named: the application keeps the first ending that it is given.
    if (Application::IsRunning())
        Application::Current().EndWith(std::make_exception_ptr(DamagedFile(std::string(text))));
}

bool IsLoading() { return loading > 0; }

PlayWithinLoadingStep::PlayWithinLoadingStep() { --loading; }
PlayWithinLoadingStep::~PlayWithinLoadingStep() { ++loading; }

}  // namespace Engine
