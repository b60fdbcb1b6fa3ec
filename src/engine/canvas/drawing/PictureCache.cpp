#include "engine/canvas/drawing/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/render/RendererCache.h"

namespace Engine::PictureCache {

namespace {

namespace fs = std::filesystem;

constexpr char Magic[8] = {'I', 'H', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr std::string_view Extension = ".pixels";
constexpr std::string_view Unfinished = ".part";
/// The folder's size above which the pictures used longest ago are taken away.
constexpr std::uintmax_t Budget = 128ull << 20;
/// What a picture must leave free on the disk, so that the cache never takes the room a save needs.
constexpr std::uintmax_t Reserve = 256ull << 20;
/// A file being written for longer than this was left by a run that was stopped.
constexpr auto Abandoned = std::chrono::hours(1);

struct Header {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint64_t keyLength;
    uint64_t keyCheck;
    uint64_t pixelCheck;
};

/// FNV-1a: names the file.
uint64_t NameHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3ULL;
    return hash;
}

/// A second hash, of another kind, eight bytes at a time: checks the key that a name stands for, and the pixels.
uint64_t Check(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t hash = 0x9e3779b97f4a7c15ULL ^ length;
    const auto mix = [&](uint64_t word) {
        hash ^= word + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        hash *= 0xff51afd7ed558ccdULL;
        hash ^= hash >> 33;
    };
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        mix(word);
    }
    uint64_t tail = 0;
    if (length > at) std::memcpy(&tail, bytes + at, length - at);
    mix(tail);
    return hash;
}

fs::path PathOf(const fs::path& folder, std::string_view key, Vector2Int size) {
    return folder / fmt::format("{:016x}-{}x{}{}", NameHash(key), size.x, size.y, Extension);
}

/// Runs `read` or `write` until all of `length` has gone through, or it fails.
template <class Bytes, class Transfer>
bool Whole(int file, Bytes* data, size_t length, Transfer transfer) {
    auto* bytes = reinterpret_cast<std::conditional_t<std::is_const_v<Bytes>, const char, char>*>(data);
    while (length > 0) {
        const ssize_t done = transfer(file, bytes, length);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        length -= static_cast<size_t>(done);
    }
    return true;
}

bool ReadWhole(int file, void* into, size_t length) { return Whole(file, into, length, ::read); }
bool WriteWhole(int file, const void* from, size_t length) { return Whole(file, from, length, ::write); }

/// Takes away the pictures used longest ago while the folder is over its budget, and what stopped runs left unfinished.
void KeepWithinBudget(const fs::path& folder) {
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const fs::file_time_type used = it->last_write_time(error);
        const std::uintmax_t size = error ? 0 : it->file_size(error);
        if (error) {
            error.clear();
            continue;
        }
        if (path.string().ends_with(Unfinished)) {
            if (now - used > Abandoned) fs::remove(path, error);
            error.clear();
        } else if (path.extension() == Extension) {
            entries.push_back({used, size, path});
            total += size;
        }
    }
    if (total <= Budget) return;
    std::ranges::sort(entries, {}, &Entry::used);
    for (const Entry& entry : entries) {
        if (total <= Budget) break;
        if (fs::remove(entry.path, error)) total -= entry.size;
        error.clear();
    }
}

}  // namespace

fs::path Folder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && fs::path(cache).is_absolute()) {
        return fs::path(cache) / "ironhowl" / "pictures";
    }
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        return fs::path(home) / ".cache" / "ironhowl" / "pictures";
    }
    return {};
}

std::optional<Pixels> Find(std::string_view key, Vector2Int size) {
    const fs::path folder = Folder();
    if (folder.empty() || size.x <= 0 || size.y <= 0) return std::nullopt;
    const fs::path path = PathOf(folder, key, size);
    // Not left waiting for a writer, where something other than a file has taken the picture's name.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    Pixels pixels = Pixels::Blank(size);
    Header header{};
    struct stat status{};
    const bool whole = fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
                       static_cast<uintmax_t>(status.st_size) == sizeof(Header) + pixels.rgba.size() &&
                       ReadWhole(file, &header, sizeof(header)) &&
                       ReadWhole(file, pixels.rgba.data(), pixels.rgba.size());
    // What was used last is kept longest.
    if (whole) futimens(file, nullptr);
    close(file);
    if (!whole || std::memcmp(header.magic, Magic, sizeof(Magic)) != 0 ||
        header.width != static_cast<uint32_t>(size.x) || header.height != static_cast<uint32_t>(size.y) ||
        header.keyLength != key.size() || header.keyCheck != Check(key.data(), key.size()) ||
        header.pixelCheck != Check(pixels.rgba.data(), pixels.rgba.size())) {
        return std::nullopt;
    }
    return pixels;
}

void Keep(std::string_view key, const Pixels& pixels) {
    const fs::path folder = Folder();
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return;
    const std::optional<std::uintmax_t> room = RendererCache::RoomUnder(folder);
    if (!room || *room < Reserve + sizeof(Header) + pixels.rgba.size()) return;

    // Written beside its place and then moved there whole, so that a run reading it at the same time, or after a kill,
    // finds all of it or nothing.
    static std::atomic<unsigned> written = 0;
    const fs::path path = PathOf(folder, key, pixels.size);
    const fs::path part = fmt::format("{}.{}.{}{}", path.string(), getpid(), written++, Unfinished);
    const int file = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return;
    Header header{};
    std::memcpy(header.magic, Magic, sizeof(Magic));
    header.width = static_cast<uint32_t>(pixels.size.x);
    header.height = static_cast<uint32_t>(pixels.size.y);
    header.keyLength = key.size();
    header.keyCheck = Check(key.data(), key.size());
    header.pixelCheck = Check(pixels.rgba.data(), pixels.rgba.size());
    const bool whole =
        WriteWhole(file, &header, sizeof(header)) && WriteWhole(file, pixels.rgba.data(), pixels.rgba.size());
    const bool closed = close(file) == 0;
    if (!whole || !closed || rename(part.c_str(), path.c_str()) != 0) {
        unlink(part.c_str());
        return;
    }
    KeepWithinBudget(folder);
}

}  // namespace Engine::PictureCache
