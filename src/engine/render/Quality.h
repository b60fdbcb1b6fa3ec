#pragma once

/// How finely the world is drawn.
namespace Engine::Quality {

inline constexpr int Low = 1;
inline constexpr int High = 2;

struct Settings {
    float renderScale = 1.0f;       ///< of the world's picture against the screen; the interface is not affected
    int samples = 4;                ///< a pixel; above 1 smooths edges
    float shadowDistance = 320.0f;  ///< m; 0 for no shadows
    int shadowResolution = 1360;    ///< px, of each of the shadow map's three parts
    bool softShadows = true;
    float smallestPiece = 1.2f;   ///< px; parts of models that look smaller are left out
    float smallestCaster = 2.5f;  ///< texels of the shadow map; parts that are smaller cast no shadow
    float sceneryShare = 1.0f;    ///< of what is scattered
};

/// `High` at first.
int Level();
/// Replaces the current settings with that level's.
void SetLevel(int level);

/// May be changed at any time.
Settings& Current();

}  // namespace Engine::Quality
