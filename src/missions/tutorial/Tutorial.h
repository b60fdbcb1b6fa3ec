#pragma once

#include <string_view>

/// What the rest of the game knows of the tutorials.
namespace GameCore::Tutorial {

/// The number of the first campaign's main mission that teaches the air strike. No campaign is that long yet.
inline constexpr int AirStrikeStartLevel = 1000;

/// Which lessons the player has finished. Saved.
namespace TutorialUserData {

bool Intro();
void SetIntro(bool isFinished);
bool AirStrike();
void SetAirStrike(bool isFinished);

/// Writes the value and saves it to the disk at once.
void SetValue(std::string_view key, int value);
/// Has the intro shown again.
void Reset();

}  // namespace TutorialUserData
}  // namespace GameCore::Tutorial
