/*
 * Gives the tag strings and layer numbers names, and builds the layer masks from those numbers. A
 * layer constant is a bit position, not a mask, so it has to be shifted, as AllLayersWithout does,
 * before it can be combined with a LayerMask.
 */
#pragma once

#include "engine/scene/Layers.h"

/// The tags and layers that code relies on. content/configs/layers.yaml names them for content.
namespace GameCore::GameTagsAndLayers {

inline constexpr char DAMAGE_DEALER_TAG[] = "DamageDealer";
inline constexpr char UNIT_TAG[] = "Unit";
inline constexpr char CANNON_POSITION[] = "CannonPosition";
inline constexpr char MISSION[] = "Mission";
inline constexpr char IGNORE_DAMAGE[] = "IgnoreDamage";

inline constexpr int IGNORE_RAYCAST_LAYER = 2;
inline constexpr int CANNON_LAYER = 6;
inline constexpr int BULLET_LAYER = 7;
inline constexpr int IGNORE_SENSORS = 8;
inline constexpr int UNIT_BODY_LAYER = 9;
inline constexpr int SHADOWS = 10;
inline constexpr int INFANTRY_BULLET_FRIENDLY = 15;
inline constexpr int INFANTRY_BULLET_ENEMY = 16;
inline constexpr int INFANTRY_FRIENDLY = 17;
inline constexpr int INFANTRY_ENEMY = 18;
inline constexpr int PLAYER_LAYER = 19;
inline constexpr int PLAYER_BULLET_LAYER = 20;

// The fold joins one bit per layer and the complement clears them: for layers 2 and 6 the joined
// bits are 4 | 64 = 68, and the result has every bit set but those two. It needs at least one
// argument, because an empty fold over | does not compile.
template <class... Layer>
constexpr Engine::LayerMask AllLayersWithout(Layer... layers) {
    return ~((1u << layers) | ...);
}

inline constexpr Engine::LayerMask ALL_LAYERS = Engine::LayerMask::All();
inline constexpr Engine::LayerMask ALL_LAYERS_WITHOUT_CANNON = AllLayersWithout(IGNORE_RAYCAST_LAYER, CANNON_LAYER);
inline constexpr Engine::LayerMask ALL_LAYERS_WITHOUT_BULLET = AllLayersWithout(
    IGNORE_RAYCAST_LAYER, BULLET_LAYER, INFANTRY_BULLET_FRIENDLY, INFANTRY_BULLET_ENEMY, PLAYER_BULLET_LAYER);
inline constexpr Engine::LayerMask ALL_LAYERS_WITHOUT_IGNORE_SENSORS =
    AllLayersWithout(IGNORE_RAYCAST_LAYER, IGNORE_SENSORS);
// Layer 2 stays set here and in the next mask, unlike in the three before.
inline constexpr Engine::LayerMask ALL_LAYERS_WITHOUT_INFANTRY = AllLayersWithout(INFANTRY_FRIENDLY, INFANTRY_ENEMY);
inline constexpr Engine::LayerMask ALL_LAYERS_WITHOUT_PLAYER = AllLayersWithout(PLAYER_LAYER);

/// What the player's gun can aim at.
inline constexpr Engine::LayerMask AIMING_LAYERS = ALL_LAYERS_WITHOUT_BULLET & ALL_LAYERS_WITHOUT_PLAYER;

}  // namespace GameCore::GameTagsAndLayers
