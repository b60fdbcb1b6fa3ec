/*
 * Appends records to a size-limited file per name and reads them back. Record moves a full file
 * aside before appending, and Read goes through both files in order of age.
 */
#include "platform/Recorder.h"

#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/storage/DataFolder.h"

using namespace Engine;

namespace Platform {
namespace {

constexpr std::string_view Current = ".jsonl";
constexpr std::string_view Previous = ".previous.jsonl";

}  // namespace

void Recorder::Record(std::string_view call, const JSONObject& details) const {
    if (!DataFolder::IsOpen()) return;

    JSONObject record{{"time", DateTime::UtcNow().ToString()}, {"call", call}};
    for (const auto& [key, value] : details) record.Add(key, value);
    const std::string line = record.ToString() + '\n';
    // Such a line would not fit even an empty file, so it is dropped before it can push older
    // records out.
    if (line.size() > MaxFileSize) return;

    std::error_code error;
    const auto size = std::filesystem::file_size(File(Current), error);
    // With 262100 bytes in the file, a line of 44 still fits the 262144, while one of 45 starts a
    // new file. A missing file sets the error and skips this.
    if (!error && size + line.size() > MaxFileSize) {
        std::filesystem::rename(File(Current), File(Previous), error);
        if (error) return;
    }
    DataFolder::Append(Name(Current), line);
}

std::vector<JSONObject> Recorder::Read(std::string_view call) const {
    if (!DataFolder::IsOpen()) return {};

    std::vector<JSONObject> records;
    for (const auto extension : {Previous, Current}) {
        std::ifstream file(File(extension));
        for (std::string line; std::getline(file, line);) {
            // A line that does not parse, such as one cut short, is skipped.
            const auto record = JSONObject::Parse(line);
            if (record && (call.empty() || record->Get("call") == call)) records.push_back(*record);
        }
    }
    return records;
}

std::string Recorder::Name(std::string_view extension) const { return "services/" + _name + std::string(extension); }

std::filesystem::path Recorder::File(std::string_view extension) const { return DataFolder::Path() / Name(extension); }

}  // namespace Platform
