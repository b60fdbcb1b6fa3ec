#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The saved game: integers, floats and texts by key.
///
/// A write is visible at once. Everything a frame wrote reaches the disk together at the frame's end, so game code
/// never flushes. A key holds one type: reading it as another gives the default.
namespace Engine::Preferences {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Every key, sorted.
std::vector<std::string> Keys();
/// The value of any type as text, for tools; empty for an absent key.
std::string AsText(std::string_view key);

/// Loads the store of the open `DataFolder`. One that cannot be read is set aside and the game starts fresh.
/// Without this call the preferences live in memory only.
void Open();
/// Saves what was written since the last commit, as one transaction; the application calls it, and so does shutdown.
/// A failure is logged, leaves the last good save in place, and is tried again by later commits.
void Commit();

}  // namespace Engine::Preferences
