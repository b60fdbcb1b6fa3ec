/*
 * Keeps a list of names in memory and mirrors it to a text file, one name a line. The first call
 * of any function here loads the list, and each change rewrites the whole file. The folder must be
 * open before that first call, as the file is not read again.
 */
#include "engine/storage/Notices.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/storage/DataFolder.h"

namespace Engine::Notices {
namespace {

constexpr const char* FileName = "notices.txt";

/// The names not yet told, read from the folder at first use.
struct Pending {
    std::optional<std::vector<std::string>> names;
};

Static<Pending> pending;

std::vector<std::string>& Names() {
    if (!pending->names) {
        pending->names.emplace();
        const auto text = DataFolder::IsOpen() ? DataFolder::Read(FileName) : std::nullopt;
        // A file grown huge still reads in a moment.
        std::set<std::string, std::less<>> seen;
        // Blank lines and repeats are dropped, the first of each name keeping its place: "a", "b",
        // "a" gives "a", "b".
        for (std::string& line : Text::SplitNonEmpty(text.value_or(""), '\n')) {
            if (seen.insert(line).second) pending->names->push_back(std::move(line));
        }
    }
    return *pending->names;
}

// A failed write leaves the list in memory as it is. A name must hold no line break, or it is read
// back as two.
void Store() {
    if (!DataFolder::IsOpen()) return;
    std::string text;
    for (const std::string& name : Names()) text += name + '\n';
    DataFolder::Write(FileName, text);
}

}  // namespace

void Keep(std::string_view name) {
    if (IsPending(name)) return;
    Names().emplace_back(name);
    Store();
}

void KeepInsteadOfAll(std::string_view name) {
    if (Names().size() == 1 && IsPending(name)) return;
    Names().assign(1, std::string(name));
    Store();
}

bool IsPending(std::string_view name) { return std::ranges::find(Names(), name) != Names().end(); }

void Told(std::string_view name) {
    if (std::erase(Names(), name) > 0) Store();
}

}  // namespace Engine::Notices
