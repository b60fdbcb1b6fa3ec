/*
 * Finds content files in an ordered list of folders and turns them into text, YAML nodes or table
 * rows. Reading, naming and existence checks go through `Locate`, so a file in an overlay hides
 * the one at the same path further down the list. Both parsers turn a `ContentError` into a
 * `DamagedFile`, which tells callers that the whole file is unusable. Separately, loaders
 * registered by folder and extension let `CheckAll` try the files one by one.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/BuildInfo.h"
#include "engine/core/Guarded.h"
#include "engine/core/Static.h"

namespace Engine::Content {
namespace {

namespace fs = std::filesystem;

struct Roots {
    // The checkout's own content is the last resort: overlays are inserted before it.
    std::vector<fs::path> folders{fs::path(BuildInfo::SourceRoot()) / "content"};  ///< in order of search
};

Static<Roots> roots;

struct Kind {
    const char* extension;
    void (*load)(const std::string& name);
};

// Built on the first call, so a registration made during static initialisation in another source
// file does not depend on the order of start-up. A multimap lets one folder hold several kinds.
std::multimap<std::string, Kind>& Kinds() {
    static std::multimap<std::string, Kind> kinds;
    return kinds;
}

/// Splits a table into rows of cells. Quotes protect commas and line breaks, and are doubled inside quotes.
class CsvReader {
public:
    CsvReader(std::string text, ContentNode origin) : _text(std::move(text)), _origin(std::move(origin)) {
        // Makes Windows line ends read like plain ones; it also drops carriage returns inside
        // quotes.
        std::erase(_text, '\r');
    }

    /// Empty at the end.
    std::vector<ContentNode> ReadRow() {
        // Skips blank lines and comments. This is checked only where a row starts, so a `#`
        // further along a line is ordinary text.
        while (!AtEnd() && (Peek() == '\n' || Peek() == '#')) {
            while (!AtEnd() && Take() != '\n') continue;
        }
        std::vector<ContentNode> cells;
        if (AtEnd()) return cells;
        do {
            cells.push_back(ReadCell());
        } while (!AtEnd() && Take() == ',');
        return cells;
    }

private:
    bool AtEnd() const { return _at >= _text.size(); }
    // Past the end it reports a line break, which stops the loops in `ReadCell` without a check of
    // their own.
    char Peek() const { return AtEnd() ? '\n' : _text[_at]; }

    // Must not be called at the end. Counting here keeps `_line` right for line breaks inside
    // quotes too.
    char Take() {
        if (Peek() == '\n') ++_line;
        return _text[_at++];
    }

    ContentNode ReadCell() {
        // Taken before the text, so a quoted cell that spans lines is reported where it begins.
        const ContentNode here = _origin.OnLine(_line);
        while (Peek() == ' ') Take();
        std::string text = Peek() == '"' ? ReadQuoted(here) : "";
        // Spaces inside the quotes survive the trimming below: for `"a "` followed by two spaces,
        // `quoted` is 2, the text grows to 4 letters and is cut back to 2.
        const std::size_t quoted = text.size();
        while (Peek() != ',' && Peek() != '\n') text += Take();
        while (text.size() > quoted && text.back() == ' ') text.pop_back();
        // A cell of empty quotes is null as well, just like one with nothing written.
        return text.empty() ? here : here.WithText(std::move(text));
    }

    std::string ReadQuoted(const ContentNode& start) {
        std::string text;
        Take();
        while (!AtEnd()) {
            const char letter = Take();
            if (letter == '"' && Peek() != '"') return text;
            // Of a doubled quote, the second is taken and kept, so `"a""b"` reads as `a"b`.
            text += letter == '"' ? Take() : letter;
        }
        start.Fail("a quote is never closed");
    }

    std::string _text;
    ContentNode _origin;
    std::size_t _at = 0;
    int _line = 1;
};

/// A text whose last line has no end was cut short where it stops, though what is left may read as whole: a list
/// without its last items, a number without its last digits. Every file of the game ends its last line.
void RequireWholeLastLine(std::string_view text, std::string_view path) {
    // An empty text passes here; the readers reject it afterwards as holding nothing.
    if (text.empty() || text.ends_with('\n')) return;
    throw DamagedFile(fmt::format("{}:{}: the last line has no end; is the file cut short?", Named(path),
                                  std::ranges::count(text, '\n') + 1));
}

}  // namespace

void SetOverlays(std::vector<fs::path> overlays) {
    *roots = {};
    roots->folders.insert(roots->folders.begin(), overlays.rbegin(), overlays.rend());
}

std::optional<fs::path> Locate(std::string_view path) {
    for (const fs::path& folder : roots->folders) {
        // With an error code, a folder that does not exist counts as a miss instead of throwing.
        std::error_code error;
        if (fs::path file = folder / path; fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::string Named(std::string_view path) {
    if (const auto file = Locate(path)) {
        const fs::path checkout = fs::path(BuildInfo::SourceRoot()).lexically_normal();
        const fs::path within = file->lexically_normal().lexically_relative(checkout);
        // A path outside the checkout comes out empty or starting with `..`, and falls through to
        // the generic name.
        if (!within.empty() && *within.begin() != "..") return within.generic_string();
    }
    return fmt::format("content/{}", path);
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    // The set sorts the names and lists a file once though several roots hold it.
    std::set<std::string> names;
    for (const fs::path& root : roots->folders) {
        std::error_code error;
        // With an error code, a root without this folder gives an empty range.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            if (entry.path().extension() != extension) continue;
            // Subfolders stay in the name: `models/guns/Pistol.yaml` under `models` becomes
            // `guns/Pistol`, which `Resolve` can turn back into the path.
            names.insert(entry.path().lexically_relative(root / folder).replace_extension().string());
        }
    }
    return {names.begin(), names.end()};
}

std::string Resolve(const ContentNode& name, std::string_view folder, std::string_view extension) {
    std::string path = fmt::format("{}/{}{}", folder, name.Text(), extension);
    // The folders are listed only on failure, to suggest a name.
    if (!Exists(path)) name.FailUnknown(fmt::format("file in {}/", folder), name.Text(), List(folder, extension));
    return path;
}

std::string ResolveRequired(const ContentNode& name, std::string_view folder, std::string_view extension) {
    try {
        return Resolve(name, folder, extension);
    } catch (const ContentError& error) {
        throw DamagedFile(error.what());
    }
}

std::string ReadText(std::string_view path) {
    // An absent file becomes an empty path, which fails to open, so one check covers both cases.
    const std::ifstream file(Locate(path).value_or(fs::path()), std::ios::binary);
    // A file that is not there, or cannot be opened, is damaged content, as one cut short is.
    if (!file) throw DamagedFile(fmt::format("{}: cannot be read", Named(path)));
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

ContentNode ReadYaml(std::string_view path) {
    const std::string file = Named(path);
    const std::string text = ReadText(path);
    RequireWholeLastLine(text, path);
    ContentNode root;
    try {
        root = ContentNode::ParseYaml(text, file);
    } catch (const ContentError& error) {
        throw DamagedFile(error.what());
    }
    // Emptied, it would load as a file that asks for nothing: a scene without objects, a ground without its fields.
    if (root.IsNull()) throw DamagedFile(fmt::format("{}: holds nothing", file));
    return root;
}

std::vector<ContentNode> ReadCsv(std::string_view path) {
    const std::string text = ReadText(path);
    RequireWholeLastLine(text, path);
    std::vector<ContentNode> rows;
    try {
        CsvReader reader(text, ContentNode::At(Named(path), 1));
        const std::vector<ContentNode> header = reader.ReadRow();
        // A row that was read has at least one cell, so an empty result can only mean the end.
        for (auto cells = reader.ReadRow(); !cells.empty(); cells = reader.ReadRow()) {
            if (cells.size() != header.size()) {
                cells[0].Fail(fmt::format("{} cells under a header of {}", cells.size(), header.size()));
            }
            std::vector<ContentNode::Entry> entries;
            // The header's nodes serve as keys, so a complaint about a column's name points to the
            // header's line.
            for (std::size_t i = 0; i < cells.size(); ++i) entries.push_back({header[i], cells[i]});
            rows.push_back(cells[0].WithEntries(std::move(entries)));
        }
    } catch (const ContentError& error) {
        throw DamagedFile(error.what());
    }
    // Emptied, it would read as a table that offers nothing: a gun with no upgrades, a wheel with no prizes.
    if (rows.empty()) throw DamagedFile(fmt::format("{}: holds no rows", Named(path)));
    return rows;
}

int CheckAll() {
    int files = 0;
    for (const auto& [folder, kind] : Kinds()) {
        for (const std::string& name : List(folder, kind.extension)) {
            RunGuarded(fmt::format("{}/{}", folder, name), [&] { kind.load(name); });
            // Counts files whose loading failed too.
            ++files;
        }
    }
    return files;
}

// `extension` is kept as a pointer and must outlive the registry, as a literal does; `folder` is
// copied.
bool RegisterKind(const char* folder, const char* extension, void (*load)(const std::string& name)) {
    Kinds().emplace(folder, Kind{extension, load});
    return true;
}

}  // namespace Engine::Content
