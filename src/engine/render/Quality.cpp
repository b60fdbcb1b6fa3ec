/*
 * Holds one set of drawing settings together with the level it came from; edits through `Current`
 * change the set but leave the number that `Level` gives.
 */
#include "engine/render/Quality.h"

#include "engine/core/Static.h"

namespace Engine::Quality {

namespace {

// Fields not named here keep the defaults of `Settings`, which are also the high level's.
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
                               .farFormsBelow = 12.0f,
                               .queuedTrianglesAPart = 0};

struct Choice {
    int level = High;
    Settings settings;
};

Static<Choice> choice;

}  // namespace

int Level() { return choice->level; }

// 0 or below counts as `Low` and 3 or above as `High`. The whole set is replaced, so changes made
// through `Current` are lost.
void SetLevel(int level) { *choice = level <= Low ? Choice{Low, LowSettings} : Choice{}; }

Settings& Current() { return choice->settings; }

}  // namespace Engine::Quality
