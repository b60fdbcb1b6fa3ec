#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// The folder that holds the saves and the log. One running game owns it until the engine shuts down.
namespace Engine::DataFolder {

/// Why the folder cannot be used, in a text fit for the player.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws the `Refusal` of the folder at `path` for that reason.
[[noreturn]] void Refuse(const std::filesystem::path& path, std::string_view reason);

/// `$XDG_DATA_HOME/ironhowl`, or the same under `~/.local/share`. A relative `XDG_DATA_HOME` or `HOME` is passed over,
/// and without `HOME` the account's home folder serves. Throws `Refusal` when no folder is known.
std::filesystem::path DefaultPath();

/// Creates the folder if need be, owner-only, and locks it. Throws `Refusal` when the folder cannot be used or another
/// copy of the game holds it.
void Open(const std::filesystem::path& path);

bool IsOpen();
/// Whether this game still holds the folder. A folder or lock that was removed while the game ran is made again and
/// locked; false when another copy of the game has locked a lock file of its own there, or it cannot be made.
bool Reclaim();
/// Throws when no folder is open.
const std::filesystem::path& Path();

// Files are named relative to the folder; a leading slash is ignored. What they create is the owner's alone: files
// 0600, folders 0700.

bool Exists(std::string_view name);
/// The whole file; none when it is absent or unreadable.
std::optional<std::string> Read(std::string_view name);
/// Adds to the end of the file, making it and its folders if need be. Gives false when it cannot, and logs nothing.
bool Append(std::string_view name, std::string_view content);
/// Replaces the file atomically: a kill, a power cut or a full disk leaves the old content, and once it gives true the
/// new content is on the disk. A failure gives false, and is logged unless `logsFailure` is false.
bool Write(std::string_view name, std::string_view content, bool logsFailure = true);

/// Makes the open file or folder the owner's alone (`mode`). True where it is so, and where the file system keeps no
/// modes at all and refuses every change of them (FAT through a user-space driver): who may read its files is what it
/// was mounted with, and the game is saved there all the same. False otherwise, errno saying why.
bool KeepOwnerOnly(int descriptor, mode_t mode);

/// Has the disk hold the entries of the folder as they are now, so that a file made, renamed or removed in it is so
/// after a power cut too. False when the system cannot tell that it did, errno saying why.
bool SyncFolder(const std::filesystem::path& path);

}  // namespace Engine::DataFolder
