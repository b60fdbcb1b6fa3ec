#include "engine/render/Quality.h"

#include "engine/core/Static.h"
#include "engine/core/Time.h"

namespace Engine::Quality {

namespace {

constexpr Settings LowSettings{.smoothEdges = false,
                               .shadowDistance = 240.0f,
                               .shadowResolution = 768,
                               .softShadows = false,
                               .smallestPiece = 2.0f,
                               .smallestCaster = 5.0f,
                               .coarseCasters = true,
                               .coarseBelow = 64.0f,
                               .coarseGroundBelow = 10.0f,
                               .sceneryShare = 0.6f,
                               .farFormsBelow = 12.0f};

struct Choice {
    int level = High;
    Settings settings;
    std::optional<int> ahead;
    std::optional<int> worldDrawnIn;  ///< the last frame that drew the world
};

Static<Choice> choice;

}  // namespace

int Level() { return choice->level; }

void SetLevel(int level) {
    Choice& chosen = *choice;
    chosen.level = level <= Low ? Low : High;
    chosen.settings = SettingsOf(level);
    chosen.ahead.reset();
}

Settings SettingsOf(int level) { return level <= Low ? LowSettings : Settings{}; }

void GoOverTo(int level) {
    Choice& chosen = *choice;
    level = level <= Low ? Low : High;
    // Drawn in the frame before, it is likely to be drawn in the next.
    const bool drawing = chosen.worldDrawnIn && *chosen.worldDrawnIn >= Time::Frame() - 1;
    if (level == chosen.level || !drawing) return SetLevel(level);
    chosen.ahead = level;
}

std::optional<int> Ahead() { return choice->ahead; }

void WorldDrawn() { choice->worldDrawnIn = Time::Frame(); }

Settings& Current() { return choice->settings; }

}  // namespace Engine::Quality
