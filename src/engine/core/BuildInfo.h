#pragma once

/// Facts that the build fills in.
namespace Engine::BuildInfo {

/// The checkout this program was built from; content is read from there.
const char* SourceRoot();
const char* Version();

}  // namespace Engine::BuildInfo
