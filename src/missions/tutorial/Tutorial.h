#pragma once

/// What the rest of the game knows of the tutorials.
namespace GameCore::Tutorial {

/// The number of the first campaign's main mission that teaches the air strike. No campaign is that long yet.
inline constexpr int AirStrikeStartLevel = 1000;

}  // namespace GameCore::Tutorial
