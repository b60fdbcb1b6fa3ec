/*
 * Compares the watched preferences with the values last seen, once a frame in the layout phase,
 * and checks each changed one against the disk. The system is registered for the whole program and
 * finds the current watcher through one pointer, which is null while nobody watches.
 */
#include "support/SavedBeforeDrawn.h"

#include <stdexcept>

#include "engine/System.h"
#include "engine/storage/Preferences.h"

namespace Testing {
namespace {

SavedBeforeDrawn* watching = nullptr;

// The last phase of a frame's own that runs whether or not it is drawn.
void LookBeforeDrawing() {
    if (watching) watching->Look();
}

}  // namespace

REGISTER_SYSTEM(Engine::Phase::Layout, LookBeforeDrawing);

SavedBeforeDrawn::SavedBeforeDrawn(const World& world, std::vector<std::string> keys) : _world(world) {
    if (watching) throw std::logic_error("The save is watched already");
    for (std::string& key : keys) {
        // Read before the key is moved from, as the order in which arguments are evaluated is not
        // fixed.
        std::string value = Engine::Preferences::GetString(key);
        _seen.emplace(std::move(key), std::move(value));
    }
    watching = this;
}

SavedBeforeDrawn::~SavedBeforeDrawn() { watching = nullptr; }

void SavedBeforeDrawn::Look() {
    bool changed = false;
    for (auto& [key, seen] : _seen) {
        std::string now = Engine::Preferences::GetString(key);
        if (now == seen) continue;
        changed = true;
        if (_world.OnDisk(key) != now) _unsaved.push_back(key);
        // Remembered even if unsaved, so that one change is reported once.
        seen = std::move(now);
    }
    if (changed) ++_changes;
}

}  // namespace Testing
