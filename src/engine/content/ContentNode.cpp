/*
 * Holds content as immutable nodes that share their data and remember file and line, so that a
 * mistake found late can still name its place. `YamlReader` builds them from libyaml's event
 * stream by recursive descent, resolving anchors and inherited maps on the way. Changing a node
 * means making a new one at the same place. The accessors check the shape and throw through
 * `Fail`, while null passes as empty, which lets callers look up optional fields without testing
 * each level.
 */
#include "engine/content/ContentNode.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <variant>

#include <fmt/format.h>
#include <yaml.h>

namespace Engine {

// Filled by position, so the order of the fields matters. Nodes derived from one another share the
// file's name; the first alternative of `value` is null.
struct ContentNode::Data {
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::variant<std::monostate, std::string, std::vector<ContentNode>, std::vector<Entry>> value;
};

namespace {

// Counts the insertions, deletions and replacements between two words, ignoring case: `Gun` and
// `gum` are 1 apart. One row is enough: `row[j]` is the distance from the letters of `a` read so
// far to the first j letters of `b`.
int EditDistance(std::string_view a, std::string_view b) {
    // `tolower` is undefined for negative values, which a plain `char` may hold.
    const auto lower = [](char letter) { return std::tolower(static_cast<unsigned char>(letter)); };
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (char letter : a) {
        int diagonal = row[0]++;
        for (std::size_t j = 1; j < row.size(); ++j) {
            const int replaced = diagonal + (lower(letter) != lower(b[j - 1]));
            // Saves the old value before it is overwritten; the next column needs it as its
            // diagonal.
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row.back();
}

/// Builds nodes from the parser's events.
class YamlReader {
public:
    // The parser reads from `text` without copying it, so the text must live until `ReadDocument`
    // returns.
    YamlReader(std::string_view text, ContentNode origin) : _origin(std::move(origin)) {
        yaml_parser_initialize(&_parser);
        yaml_parser_set_input_string(&_parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }

    ~YamlReader() {
        yaml_event_delete(&_event);
        yaml_parser_delete(&_parser);
    }

    ContentNode ReadDocument() {
        // The events come as stream start, document start, the value, document end, stream end. A
        // file with no document gives the null `_origin`; a second document fails at the last
        // check.
        Next();
        if (Next() != YAML_DOCUMENT_START_EVENT) return _origin;
        Next();
        const ContentNode root = ReadValue();
        Next();
        if (Next() != YAML_STREAM_END_EVENT) Here().Fail("a file holds one document");
        return root;
    }

private:
    static std::string TextOf(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    yaml_event_type_t Next() {
        // Frees the strings of the previous event, so whatever is needed from it must be copied
        // before moving on.
        yaml_event_delete(&_event);
        if (!yaml_parser_parse(&_parser, &_event)) {
            // The parser counts lines from 0, messages from 1.
            _origin.OnLine(static_cast<int>(_parser.problem_mark.line) + 1).Fail(_parser.problem);
        }
        return _event.type;
    }

    ContentNode Here() const { return _origin.OnLine(static_cast<int>(_event.start_mark.line) + 1); }

    // Expects the value's first event to be current and leaves its last one current; callers then
    // call `Next` themselves.
    ContentNode ReadValue() {
        switch (_event.type) {
            case YAML_SCALAR_EVENT: return Anchored(_event.data.scalar.anchor, &YamlReader::ReadScalar);
            case YAML_SEQUENCE_START_EVENT: return Anchored(_event.data.sequence_start.anchor, &YamlReader::ReadList);
            case YAML_MAPPING_START_EVENT: return Anchored(_event.data.mapping_start.anchor, &YamlReader::ReadMap);
            default: return ReadAlias();
        }
    }

    ContentNode Anchored(const yaml_char_t* anchor, ContentNode (YamlReader::*read)()) {
        // Copied first, because reading a list or map moves on and frees the anchor's text.
        const std::string name = TextOf(anchor);
        const ContentNode node = (this->*read)();
        // Stored after the value is complete, so an alias cannot refer to the value that contains
        // it. A repeated name replaces the earlier one.
        if (!name.empty()) _anchors[name] = node;
        return node;
    }

    ContentNode ReadAlias() {
        const auto found = _anchors.find(TextOf(_event.data.alias.anchor));
        if (found == _anchors.end()) Here().Fail("unknown anchor");
        // The node keeps the line of the anchored value, not that of the alias.
        return found->second;
    }

    ContentNode ReadScalar() {
        std::string text = TextOf(_event.data.scalar.value);
        const bool plain = _event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
        // Only unquoted words mean none: `"null"` and `""` in quotes stay texts.
        if (plain && (text.empty() || text == "~" || text == "null")) return Here();
        return Here().WithText(std::move(text));
    }

    /// A value with nothing written, where a file cut after a key or a list's dash ends. None is written `~`.
    bool AtBlank() const {
        return _event.type == YAML_SCALAR_EVENT && _event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE &&
               _event.data.scalar.length == 0;
    }

    ContentNode ReadList() {
        // Taken before the items, while the event that opens the list is still current.
        const ContentNode start = Here();
        std::vector<ContentNode> items;
        while (Next() != YAML_SEQUENCE_END_EVENT) {
            if (AtBlank()) Here().Fail("an item of the list is empty; ~ writes none");
            items.push_back(ReadValue());
        }
        return start.WithItems(std::move(items));
    }

    ContentNode ReadMap() {
        const ContentNode start = Here();
        ContentNode inherited;
        std::vector<ContentNode::Entry> entries;
        while (Next() != YAML_MAPPING_END_EVENT) {
            const ContentNode key = ReadValue();
            for (const auto& earlier : entries) {
                if (earlier.key.Text() == key.Text()) key.Fail(fmt::format("'{}' is given twice", key.Text()));
            }
            Next();
            // Must come before `ReadValue`, which would turn a blank into the same null as `~`.
            if (AtBlank()) key.Fail(fmt::format("'{}' has no value; ~ writes none", key.Text()));
            if (key.Text() == "<<") {
                inherited = ReadValue();
            } else {
                entries.push_back({key, ReadValue()});
            }
        }
        // Merging last lets the map's own keys win wherever `<<` stands: inheriting `{a: 1, b: 2}`
        // with an own `b: 3` gives a 1 and b 3.
        return Merge(inherited, start.WithEntries(std::move(entries)));
    }

    ContentNode _origin;
    yaml_parser_t _parser{};
    // Zeroed, so that the first `Next` has an empty event to delete.
    yaml_event_t _event{};
    std::map<std::string, ContentNode> _anchors;
};

template <class Shape, class Value>
const Shape& ShapeOf(const ContentNode& node, const Value& value, const char* mistake) {
    // Static, since the accessors return references that must stay valid after the call.
    static const Shape empty;
    if (const auto* shaped = std::get_if<Shape>(&value)) return *shaped;
    if (!node.IsNull()) node.Fail(mistake);
    return empty;
}

}  // namespace

ContentNode::ContentNode() {
    // Default nodes share one value, and `Where` has a file name to show even for them.
    static const auto nowhere = std::make_shared<const Data>(std::make_shared<const std::string>("(no file)"));
    _data = nowhere;
}

ContentNode ContentNode::ParseYaml(std::string_view text, std::string file) {
    // A default `string_view` has a null pointer, which libyaml does not accept as input.
    return YamlReader(text.empty() ? "" : text, At(std::move(file), 1)).ReadDocument();
}

ContentNode ContentNode::At(std::string file, int line) {
    return ContentNode(std::make_shared<const Data>(std::make_shared<const std::string>(std::move(file)), line));
}

// Gives a null at that line; the value of this node is not carried over.
ContentNode ContentNode::OnLine(int line) const { return ContentNode(std::make_shared<const Data>(_data->file, line)); }

ContentNode ContentNode::WithText(std::string text) const {
    return ContentNode(std::make_shared<const Data>(_data->file, _data->line, std::move(text)));
}

ContentNode ContentNode::WithItems(std::vector<ContentNode> items) const {
    return ContentNode(std::make_shared<const Data>(_data->file, _data->line, std::move(items)));
}

ContentNode ContentNode::WithEntries(std::vector<Entry> entries) const {
    return ContentNode(std::make_shared<const Data>(_data->file, _data->line, std::move(entries)));
}

bool ContentNode::IsNull() const { return std::holds_alternative<std::monostate>(_data->value); }
bool ContentNode::IsScalar() const { return std::holds_alternative<std::string>(_data->value); }
bool ContentNode::IsList() const { return std::holds_alternative<std::vector<ContentNode>>(_data->value); }
bool ContentNode::IsMap() const { return std::holds_alternative<std::vector<Entry>>(_data->value); }

const std::string& ContentNode::Text() const {
    return ShapeOf<std::string>(*this, _data->value, "expected a single value");
}

const std::vector<ContentNode>& ContentNode::Items() const {
    return ShapeOf<std::vector<ContentNode>>(*this, _data->value, "expected a list");
}

const std::vector<ContentNode::Entry>& ContentNode::Entries() const {
    return ShapeOf<std::vector<Entry>>(*this, _data->value, "expected a map");
}

ContentNode ContentNode::operator[](std::string_view key) const {
    for (const Entry& entry : Entries()) {
        if (entry.key.Text() == key) return entry.value;
    }
    // An absent key gives a null placed at the map, so failing on it names the map's line.
    return OnLine(_data->line);
}

ContentNode ContentNode::Require(std::string_view key) const {
    ContentNode value = (*this)[key];
    // A key written with `~` counts as missing too.
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return value;
}

// Leaves this node as it is. A null becomes an empty map, no longer null.
ContentNode ContentNode::Without(std::initializer_list<std::string_view> keys) const {
    std::vector<Entry> kept = Entries();
    std::erase_if(kept, [&](const Entry& entry) { return std::ranges::count(keys, entry.key.Text()) > 0; });
    return WithEntries(std::move(kept));
}

void ContentNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
    for (const Entry& entry : Entries()) {
        if (std::ranges::count(keys, entry.key.Text()) == 0) {
            // Reported on the key itself, and the first unknown key ends the check.
            entry.key.FailUnknown("field", entry.key.Text(), std::vector<std::string>(keys.begin(), keys.end()));
        }
    }
}

std::string ContentNode::Where() const { return fmt::format("{}:{}", *_data->file, _data->line); }

void ContentNode::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Where(), message)); }

void ContentNode::FailUnknown(std::string_view what, std::string_view word,
                              const std::vector<std::string>& valid) const {
    // `Fail` throws, so below this line there is at least one word to pick from. Among equally
    // near ones the first wins.
    if (valid.empty()) Fail(fmt::format("unknown {} '{}'", what, word));
    const auto nearest =
        std::ranges::min_element(valid, {}, [&](const auto& other) { return EditDistance(word, other); });
    Fail(fmt::format("unknown {} '{}'; did you mean '{}'?", what, word, *nearest));
}

ContentNode Merge(const ContentNode& base, const ContentNode& over) {
    // A null in `over` replaces as well, so `~` clears what the base set; lists are replaced
    // whole.
    if (!base.IsMap() || !over.IsMap()) return over;
    // Fields of one kind mean nothing to another. Without a `kind` of its own, `over` still merges
    // and keeps the base's; a base without one counts as different.
    if (over["kind"].IsScalar() && over["kind"].Text() != base["kind"].Text()) return over;

    std::vector<ContentNode::Entry> entries = base.Entries();
    for (const auto& entry : over.Entries()) {
        // Keys of the base keep their position, and new ones follow at the end.
        const auto same = std::ranges::find(entries, entry.key.Text(), [](const auto& old) { return old.key.Text(); });
        if (same == entries.end()) {
            entries.push_back(entry);
        } else {
            *same = {entry.key, Merge(same->value, entry.value)};
        }
    }
    return over.WithEntries(std::move(entries));
}

}  // namespace Engine
