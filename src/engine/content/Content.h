#pragma once

#include <filesystem>
#include <optional>

#include "engine/System.h"
#include "engine/content/ContentNode.h"

/// The files under content/ and its overlays. Paths are relative to it and include the extension.
namespace Engine::Content {

/// The last overlay is searched first.
void SetOverlays(std::vector<std::filesystem::path> overlays);

std::optional<std::filesystem::path> Locate(std::string_view path);
inline bool Exists(std::string_view path) { return Locate(path).has_value(); }
/// The file as a message names it: below the folder of the checkout that it is read from ("release/configs/…" for the
/// player's game), or "content/…" where it is not there or is read from a folder elsewhere (a test's, a tool's).
std::string Named(std::string_view path);

/// The sorted names of the files below a folder, without that folder and without the extension.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

/// The path "`folder`/<name>`extension`" for a name written in content; fails with the nearest name if there is none.
std::string Resolve(const ContentNode& name, std::string_view folder, std::string_view extension);
/// The same for a file that what names it cannot do without (a config, a model): one that is not there damages the
/// file that names it (`DamagedFile`), as one that cannot be read does, where `Resolve`'s mistake is only logged.
std::string ResolveRequired(const ContentNode& name, std::string_view folder, std::string_view extension);

/// These throw a `DamagedFile` on an absent or malformed file, and `ReadYaml` on one that holds nothing.
std::string ReadText(std::string_view path);
ContentNode ReadYaml(std::string_view path);

/// One map a row, keyed by the header row. Empty cells are null. Lines that start with # are comments. A table without
/// rows throws a `ContentError`.
std::vector<ContentNode> ReadCsv(std::string_view path);

/// Loads every file of every registered kind, logging an error for each mistake. Returns how many it read.
int CheckAll();

bool RegisterKind(const char* folder, const char* extension, void (*load)(const std::string& name));

}  // namespace Engine::Content

/// Has the content test load each file of a folder: `REGISTER_CONTENT("models", ".yaml", [](const std::string& name)
/// {...});`
#define REGISTER_CONTENT(...) ENGINE_AT_START(::Engine::Content::RegisterKind(__VA_ARGS__))
