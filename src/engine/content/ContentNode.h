#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A mistake in content. Its text starts with the file and the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file that cannot be read at all: its syntax broken, a table row of the wrong length, nothing in it. A mistake in
/// a field is logged and the rest is read; a damaged file is not logged and skipped where it is met, since what uses
/// it would go on without all that it holds.
class DamagedFile : public ContentError {
public:
    using ContentError::ContentError;
};

/// An immutable value of a YAML or CSV file that knows where it was written. Cheap to copy.
class ContentNode {
public:
    struct Entry;

    ContentNode();

    /// Throws a `ContentError` on bad syntax. `file` is the name that messages show.
    static ContentNode ParseYaml(std::string_view text, std::string file);

    /// New values that count as written where this one is.
    static ContentNode At(std::string file, int line);
    ContentNode OnLine(int line) const;
    ContentNode WithText(std::string text) const;
    ContentNode WithItems(std::vector<ContentNode> items) const;
    ContentNode WithEntries(std::vector<Entry> entries) const;

    bool IsNull() const;
    bool IsScalar() const;
    bool IsList() const;
    bool IsMap() const;
    explicit operator bool() const { return !IsNull(); }

    /// Each throws a `ContentError` on a value of another shape; null counts as an empty text, list or map.
    const std::string& Text() const;
    const std::vector<ContentNode>& Items() const;
    const std::vector<Entry>& Entries() const;

    /// A map's value; null if the key is absent.
    ContentNode operator[](std::string_view key) const;
    ContentNode Require(std::string_view key) const;
    ContentNode Without(std::initializer_list<std::string_view> keys) const;

    /// Throws on any other key.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;

    /// Reads it as anything that can be a field (defined in Fields.h); `Or` gives the fallback for null.
    template <class T>
    T As() const;
    template <class T>
    T Or(T fallback) const {
        return IsNull() ? fallback : As<T>();
    }

    /// "file:line"
    std::string Where() const;

    [[noreturn]] void Fail(std::string_view message) const;

    /// Fails with "unknown `what` 'word'" and the nearest of the valid words.
    [[noreturn]] void FailUnknown(std::string_view what, std::string_view word,
                                  const std::vector<std::string>& valid) const;

private:
    struct Data;

    explicit ContentNode(std::shared_ptr<const Data> data) : _data(std::move(data)) {}

    std::shared_ptr<const Data> _data;
};

struct ContentNode::Entry {
    ContentNode key;
    ContentNode value;
};

/// Lays `over` on `base`: maps merge key by key, unless their `kind` differs; anything else replaces.
ContentNode Merge(const ContentNode& base, const ContentNode& over);

}  // namespace Engine
