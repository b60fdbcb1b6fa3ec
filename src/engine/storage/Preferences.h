#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The saved game: integers, floats and texts by key.
///
/// A write is visible at once. What frames wrote is committed together, a few times a second, as far as the system's
/// cache, which a kill cannot lose, so game code never flushes: what must not wait (a purchase's goods, a mission's
/// result) asks for `Commit` or `CommitThisFrame`, which reach the disk, and a choice that the screen shows as made
/// for `KeepThisFrame`. A key holds one type: reading it as another, or reading a stored null, gives the default, and
/// the log tells it once for the key.
namespace Engine::Preferences {

/// The `Notices` name kept when the save found at `Open` was damaged and set aside, so that the game that plays is a
/// new one.
inline constexpr std::string_view SetAsideNotice = "SavedGameSetAside";

/// The `Notices` name kept when the save found at `Open` was damaged and set aside, and the game goes on from the copy
/// kept beside it.
inline constexpr std::string_view RestoredNotice = "SavedGameRestored";

/// The `Notices` name kept when the save found at `Open` was empty, and the game goes on from the copy kept beside it:
/// nothing was damaged, and nothing is kept aside.
inline constexpr std::string_view RestoredFromEmptyNotice = "SavedGameEmptyRestored";

/// The `Notices` name kept when the save found at `Open` was empty and its copy could not be read (its permissions,
/// say): a new game plays, and the copy is kept aside.
inline constexpr std::string_view UnreadableNotice = "SavedGameUnreadable";

/// Frames' writes are committed at most this often, in real seconds.
inline constexpr float CommitInterval = 0.25f;

int GetInt(std::string_view key, int defaultValue = 0);
/// A stored value outside `min` to `max` reads as the nearer end, and the log tells it once for the key. The default,
/// for an absent key or a value of another type, is the caller's and is given as it is.
int GetInt(std::string_view key, int defaultValue, int min, int max);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
/// As the ranged `GetInt`.
float GetFloat(std::string_view key, float defaultValue, float min, float max);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
/// For a reader that finds a stored value of the right type unfit: tells the log, once for the key, what it holds
/// (the start of a long text), what it should be and what it is taken for instead. Nothing for an absent key.
void ReportUnreadable(std::string_view key, std::string_view expected, std::string_view readsAs);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
enum class ValueType { Int, Float, Text };
/// The type the key's value was stored with; none for an absent key or a stored null.
std::optional<ValueType> TypeOf(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Every key, sorted.
std::vector<std::string> Keys();
/// The value of any type as text, for tools; empty for an absent key or a stored null.
std::string AsText(std::string_view key);

enum class SaveStatus {
    Saving,   ///< commits reach the disk, or the preferences live in memory only
    Failing,  ///< the last commit failed; what is written is kept in memory and tried again
    /// the save was loaded from a file that may not be written, or from its copy in a folder that takes no new files:
    /// nothing is saved until they take writes again, when the next commit saves all that was written
    ReadOnly,
    /// the save could not be opened, or another copy of the game has taken its folder since: it is left as it is,
    /// and nothing more is saved
    Unavailable,
    Stopped,  ///< `StopSaving` was called: what is written from then on is kept in memory only
};

/// Loads the store of the open `DataFolder`. Only a file that is not a database, is damaged (cut short, say), or is
/// not ours, is set aside for a new game; one that is locked, read-only or cannot be opened is never replaced.
/// Without this call the preferences live in memory only.
void Open();
/// Saves what was written since the last commit, as one transaction, at once. A failure is logged once, leaves the
/// last good save in place, and is tried again by later commits. A save that turns out to be damaged is set aside
/// instead, and everything is written to a new one. True when everything written is on the disk itself, where a power
/// cut cannot take it, or the preferences live in memory only.
bool Commit();
/// Commits what frames wrote if the last commit was `CommitInterval` ago or more; the application calls it at the end
/// of every frame. Such a commit reaches the system's cache, which a kill cannot lose, and the disk with the next
/// commit that waits for it.
void CommitFrame();
/// Makes the end of this frame commit, however recent the last commit, and wait until the disk holds it, as `Commit`:
/// for what must not wait, and must go with the rest of its frame.
void CommitThisFrame();
/// Makes the end of this frame commit what frames wrote, however recent the last commit, as far as the system's cache,
/// which a kill cannot lose: for a choice that the screen shows as made (a gun, a setting). Unlike `CommitThisFrame`,
/// it writes no copy, and waits for the disk only while the log is being copied into the save.
void KeepThisFrame();

/// Commits what is written, then keeps every later write in memory only, for the rest of the run: for a save that was
/// rewritten under the running game, whose own older state would otherwise be saved over it. The status is `Stopped`
/// from then on, whether or not that last commit reached the disk.
void StopSaving();
bool IsSavingStopped();

SaveStatus Status();
/// While `Status()` is `Failing`: the save or its folder may not be written to (their permissions, a disk mounted
/// read-only), rather than the disk being full or failing.
bool IsWritingRefused();
/// Everything written is committed, so that a kill cannot lose it, or the preferences live in memory only.
bool IsSaved();

}  // namespace Engine::Preferences
