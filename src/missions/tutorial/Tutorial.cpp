#include "missions/tutorial/Tutorial.h"

#include "engine/storage/Preferences.h"

namespace GameCore::Tutorial::TutorialUserData {
namespace {

constexpr std::string_view IntroKey = "Tutorial.Intro";
constexpr std::string_view AirStrikeKey = "Tutorial.AirStrike";

}  // namespace

bool Intro() { return Engine::Preferences::GetInt(IntroKey, 0, 0, 1) > 0; }

void SetIntro(bool isFinished) { SetValue(IntroKey, isFinished ? 1 : 0); }

bool AirStrike() { return Engine::Preferences::GetInt(AirStrikeKey, 0, 0, 1) > 0; }

void SetAirStrike(bool isFinished) { SetValue(AirStrikeKey, isFinished ? 1 : 0); }

void SetValue(std::string_view key, int value) {
    Engine::Preferences::SetInt(key, value);
    // A lesson finished or a step passed must not be lost with a crash right after it.
    Engine::Preferences::Commit();
}

void Reset() { SetIntro(false); }

}  // namespace GameCore::Tutorial::TutorialUserData
