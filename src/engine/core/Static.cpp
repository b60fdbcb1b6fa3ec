#include "engine/core/Static.h"

#include <vector>

namespace Engine {
namespace {

std::vector<std::function<void()>>& CleanUps() {
    static auto* cleanUps = new std::vector<std::function<void()>>();
    return *cleanUps;
}

}  // namespace

void Detail::AtShutdown(std::function<void()> cleanUp) { CleanUps().push_back(std::move(cleanUp)); }

void DestroyStatics() {
    // A destructor may use a static that is already gone, which makes it anew and queues it again.
    while (!CleanUps().empty()) {
        const auto cleanUp = std::move(CleanUps().back());
        CleanUps().pop_back();
        cleanUp();
    }
}

}  // namespace Engine
