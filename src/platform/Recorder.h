#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JSONObject.h"

namespace Platform {

/// Where a stand-in keeps what the real service would have been sent: `services/<name>.jsonl` in the data folder, one
/// object a line, `{"time": ..., "call": ..., <details>}`, the owner's alone like the saves. A full file replaces
/// `<name>.previous.jsonl` and a new one begins. Never record a key, token, receipt or signature.
class Recorder {
public:
    static constexpr size_t MaxFileSize = 256 * 1024;  ///< bytes

    explicit Recorder(std::string name) : _name(std::move(name)) {}

    /// A record that cannot be written is lost without complaint: the game must not suffer for it.
    void Record(std::string_view call, const Engine::JSONObject& details = {}) const;

    /// The records that are still kept, oldest first: all of them, or those of one call.
    std::vector<Engine::JSONObject> Read(std::string_view call = {}) const;

private:
    /// Within the data folder.
    std::string Name(std::string_view extension) const;
    std::filesystem::path File(std::string_view extension) const;

    std::string _name;
};

}  // namespace Platform
