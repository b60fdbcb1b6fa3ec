#include "engine/render/gl/Gl.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"

namespace Engine::Gl {

namespace {

constexpr std::string_view ShaderPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

Name Generate(void (*generate)(GLsizei, GLuint*), Name::Deleter deleter) {
    Window::Open();
    GLuint id = 0;
    generate(1, &id);
    return {id, deleter};
}

Name GenerateFramebuffer() {
    return Generate(glGenFramebuffers, [](GLuint id) { glDeleteFramebuffers(1, &id); });
}

Name Compile(GLenum kind, std::string_view source) {
    Name shader(glCreateShader(kind), glDeleteShader);
    const std::string text = fmt::format("{}{}", ShaderPreamble, source);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("A shader does not compile: {}", log.data()));
    }
    return shader;
}

struct PixelLayout {
    GLint storage;
    GLenum channels;
    GLenum type;
};

PixelLayout LayoutOf(Texture::Format format) {
    switch (format) {
        case Texture::Format::Rgba: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case Texture::Format::Red: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case Texture::Format::Depth: return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    }
    throw std::logic_error("Unknown texture format");
}

// From the anisotropic filtering extension, which the ES 3 headers leave out.
constexpr GLenum TextureMaxAnisotropy = 0x84FE;
constexpr GLenum MaxTextureMaxAnisotropy = 0x84FF;

/// 1 where the device cannot filter along a slant.
float DeviceAnisotropy() {
    static const float most = [] {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; i++) {
            const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (name && std::string_view(name) == "GL_EXT_texture_filter_anisotropic") {
                GLfloat value = 1.0f;
                glGetFloatv(MaxTextureMaxAnisotropy, &value);
                return value;
            }
        }
        return 1.0f;
    }();
    return most;
}

int LevelCount(int width, int height) {
    int levels = 1;
    while ((std::max(width, height) >> levels) > 0) levels++;
    return levels;
}

bool IsPowerOfTwo(int size) { return size > 0 && std::has_single_bit(unsigned(size)); }

/// Framebuffers that read from and draw into levels of textures, with the bindings and the scissor test that were set
/// before put back when they go.
class LevelFramebuffers {
public:
    LevelFramebuffers() {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_reading);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_drawing);
        _scissored = glIsEnabled(GL_SCISSOR_TEST);
        // Copies between framebuffers are clipped by it.
        glDisable(GL_SCISSOR_TEST);
    }
    LevelFramebuffers(const LevelFramebuffers&) = delete;
    LevelFramebuffers& operator=(const LevelFramebuffers&) = delete;
    ~LevelFramebuffers() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_reading));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_drawing));
        if (_scissored) glEnable(GL_SCISSOR_TEST);
    }

    void Read(GLuint texture, int level) const { Attach(GL_READ_FRAMEBUFFER, _read, texture, level); }
    void Draw(GLuint texture, int level) const { Attach(GL_DRAW_FRAMEBUFFER, _draw, texture, level); }

private:
    static void Attach(GLenum target, const Name& framebuffer, GLuint texture, int level) {
        glBindFramebuffer(target, framebuffer);
        glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    }

    GLint _reading = 0, _drawing = 0;
    GLboolean _scissored = GL_FALSE;
    Name _read = GenerateFramebuffer();
    Name _draw = GenerateFramebuffer();
};

/// Each pixel the mean of four.
std::vector<std::uint8_t> Halved(const std::vector<std::uint8_t>& pixels, int width, int height) {
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<size_t>(halfWidth) * halfHeight * 4);
    for (int y = 0; y < halfHeight; y++) {
        for (int x = 0; x < halfWidth; x++) {
            for (int channel = 0; channel < 4; channel++) {
                int sum = 0;
                for (int dy = 0; dy < 2; dy++) {
                    for (int dx = 0; dx < 2; dx++) {
                        const int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
                        sum += pixels[(static_cast<size_t>(sy) * width + sx) * 4 + channel];
                    }
                }
                half[(static_cast<size_t>(y) * halfWidth + x) * 4 + channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

void Count(int vertices, int instances) {
    FrameCounters& counters = FrameCounters::Current();
    counters.drawCalls++;
    counters.triangles += vertices / 3 * instances;
    counters.vertices += vertices * instances;
    counters.instances += instances;
}

/// Triangles after which the draws hand the device what they have given it.
constexpr int HandOverTriangles = 2000;

/// What the draws have given the device since they last handed it over, and how far it has come with what they did.
struct HandOvers {
    ~HandOvers() {
        if (drawn) glDeleteSync(drawn);
    }

    int trianglesWaiting = 0;
    GLsync drawn = nullptr;  ///< Signalled once the device has drawn what the draws handed it last.
    /// Whether the renderer runs the calls on a thread of its own: asking it how far the device has come then makes
    /// this thread wait until that thread has made every call given before, and then make the rest itself.
    bool callsQueued = Gl::CallsQueued();
};

Static<HandOvers> handOvers;

/// The processor-time clock of the renderer's own thread that makes the calls, where it makes them on one.
struct CallsThread {
    CallsThread() {
        if (!Gl::CallsQueued()) return;
        // The renderer names it after the process, cut short, and "gl0".
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
            std::ifstream named(task.path() / "comm");
            std::string name;
            if (!std::getline(named, name) || !name.ends_with("gl0")) continue;
            const auto id = static_cast<unsigned>(std::stoul(task.path().filename().string()));
            // The kernel's clock of a thread of this process, by its id: its run time, as CLOCK_THREAD_CPUTIME_ID is
            // the calling thread's.
            clock = static_cast<clockid_t>((~id << 3) | 6u);
            return;
        }
    }

    std::optional<clockid_t> clock;
};

Static<CallsThread> callsThread;

double SecondsOn(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The `Ration` under way.
struct Rationing {
    bool underWay = false;
    bool active = false;  ///< whether its draws are held to it: not while it is lifted
    std::optional<Stopwatch> since;
    double seconds = 0.0;
    bool drawn = false;  ///< whether it has made a draw
    bool leftOut = false;

    /// Where the renderer makes the calls on a thread of its own, the draws given are only queued: it is asked to
    /// make them first, so that the ration's time holds what they cost.
    bool Spent() const {
        if (!underWay) return false;
        if (handOvers->callsQueued) CatchUp();
        return since->Seconds() >= seconds;
    }
};

Static<Rationing> rationing;

/// Makes the draw, unless a ration is spent. A ration's first draw is made all the same, so that a frame whose other
/// work has taken the time still goes on from where the last one left off.
template <class DrawCall>
bool DrawRationed(DrawCall draw) {
    Rationing& ration = *rationing;
    if (ration.active && ration.drawn && ration.Spent()) {
        ration.leftOut = true;
        return false;
    }
    draw();
    ration.drawn = true;
    return true;
}

/// A part handed over while the device is still drawing the one before only waits behind it, and a renderer that keeps
/// few parts waiting makes the next draw wait for room, on the thread that runs the game: where the device has fallen
/// behind, as it does on few processors, the triangles go on gathering until it has caught up.
void HandOverWhenDue(int vertices, int instances) {
    HandOvers& handed = *handOvers;
    handed.trianglesWaiting += vertices / 3 * instances;
    // Where the renderer's own thread makes the calls, it is that thread that waits for room, while this one goes on.
    if (handed.callsQueued) {
        const int aPart = Quality::Current().queuedTrianglesAPart;
        if (aPart > 0 && handed.trianglesWaiting >= aPart) HandOver();
        return;
    }
    if (handed.trianglesWaiting < HandOverTriangles) return;
    if (handed.drawn && glClientWaitSync(handed.drawn, 0, 0) == GL_TIMEOUT_EXPIRED) return;
    if (handed.drawn) glDeleteSync(handed.drawn);
    handed.drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    HandOver();
}

DeviceMemory::Tally& TallyOf(DeviceMemory& memory, Name::Kind kind) {
    switch (kind) {
        case Name::Kind::Texture: return memory.textures;
        case Name::Kind::Buffer: return memory.buffers;
        case Name::Kind::Renderbuffer: return memory.renderbuffers;
        case Name::Kind::Program: return memory.programs;
        case Name::Kind::None: break;
    }
    throw std::logic_error("Nothing to count");
}

int64_t BytesOf(Texture::Format format) {
    switch (format) {
        case Texture::Format::Rgba: return 4;
        case Texture::Format::Red: return 1;
        case Texture::Format::Depth: return 2;
    }
    throw std::logic_error("Unknown texture format");
}

}  // namespace

Name& Name::operator=(Name&& other) noexcept {
    std::swap(_id, other._id);
    std::swap(_deleter, other._deleter);
    std::swap(_kind, other._kind);
    std::swap(_bytes, other._bytes);
    return *this;
}

Name::~Name() {
    if (_id != 0 && Window::IsOpen()) _deleter(_id);
    Uncharge();
}

void Name::Charge(Kind kind, int64_t bytes) {
    Uncharge();
    DeviceMemory::Tally& tally = TallyOf(DeviceMemory::Current(), kind);
    tally.count++;
    tally.bytes += bytes;
    _kind = kind;
    _bytes = bytes;
}

void Name::Uncharge() {
    DeviceMemory* memory = DeviceMemory::Existing();
    if (_kind != Kind::None && memory) {
        DeviceMemory::Tally& tally = TallyOf(*memory, _kind);
        tally.count = std::max(tally.count - 1, 0);
        tally.bytes = std::max<int64_t>(tally.bytes - _bytes, 0);
    }
    _kind = Kind::None;
    _bytes = 0;
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) {
    Window::Open();
    _name = Name(glCreateProgram(), glDeleteProgram);
    glAttachShader(_name, Compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(_name, Compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(_name);

    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(_name, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("Shaders do not link: {}", log.data()));
    }
    GLint binaryBytes = 0;
    glGetProgramiv(_name, GL_PROGRAM_BINARY_LENGTH, &binaryBytes);
    _name.Charge(Name::Kind::Program, binaryBytes);
    Window::KeepAnswering();
}

void Program::Use() const {
    glUseProgram(_name);
    FrameCounters::Current().stateChanges++;
}

void Program::Set(std::string_view name, int value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniform1i(uniform->location, value);
}

void Program::Set(std::string_view name, float value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniform1f(uniform->location, value);
}

void Program::Set(std::string_view name, const glm::vec2& value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniform2fv(uniform->location, 1, glm::value_ptr(value));
}

void Program::Set(std::string_view name, const glm::vec3& value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniform3fv(uniform->location, 1, glm::value_ptr(value));
}

void Program::Set(std::string_view name, const glm::vec4& value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniform4fv(uniform->location, 1, glm::value_ptr(value));
}

void Program::Set(std::string_view name, const glm::mat4& value) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(std::span(&value, 1))))
        glUniformMatrix4fv(uniform->location, 1, GL_FALSE, glm::value_ptr(value));
}

void Program::Set(std::string_view name, std::span<const glm::vec4> values) const {
    if (const Uniform* uniform = Changed(name, std::as_bytes(values)))
        glUniform4fv(uniform->location, static_cast<GLsizei>(values.size()),
                     reinterpret_cast<const float*>(values.data()));
}

const Program::Uniform* Program::Changed(std::string_view name, std::span<const std::byte> value) const {
    auto known = std::ranges::find(_uniforms, name, &Uniform::name);
    if (known == _uniforms.end()) {
        const std::string key(name);
        known = _uniforms.insert(known, {key, glGetUniformLocation(_name, key.c_str()), {}});
    }
    // The device keeps each program's uniforms while other programs are in use, so a value once set stays.
    const bool same = known->value.size() == value.size() &&
                      (value.empty() || std::memcmp(known->value.data(), value.data(), value.size()) == 0);
    if (known->location < 0 || same) return nullptr;
    known->value.assign(value.begin(), value.end());
    return &*known;
}

Texture::Texture(int width, int height, const void* pixels, Options options)
    : _name(Generate(glGenTextures, [](GLuint id) { glDeleteTextures(1, &id); })),
      _width(width),
      _height(height),
      _options(options) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    const PixelLayout layout = LayoutOf(options.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layout.storage, width, height, 0, layout.channels, layout.type, pixels);
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // The smaller levels add a third.
    const int64_t bytes = int64_t(width) * height * BytesOf(options.format);
    _name.Charge(Name::Kind::Texture, options.mipmaps ? bytes * 4 / 3 : bytes);

    SetSampling();
}

void Texture::SetSampling() const {
    const GLint filter = _options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = _options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (_options.format == Format::Depth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) {
    Bind();
    if (_deviceLevel > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        for (int row = 0; row < height; row++) {
            std::copy_n(bytes + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4,
                        _pixels.begin() + (static_cast<ptrdiff_t>(y + row) * _width + x) * 4);
        }
        return UploadKept();
    }
    const PixelLayout layout = LayoutOf(_options.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout.channels, layout.type, pixels);
    if (_options.mipmaps) MakeLevels(0, x, y, width, height);
}

void Texture::Grow(int height) {
    if (height <= _height) return;
    if (_options.format != Format::Rgba) throw std::logic_error("Only a colour texture grows");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Read back and sent again, the texels would pass through more than twice as much new memory as a copy on the
    // device does, which the system hands over page by page: for an atlas page of 8 MB that took tens of milliseconds.
    if (_deviceLevel == 0 &&
        (!_options.mipmaps || (IsPowerOfTwo(_width) && IsPowerOfTwo(_height) && IsPowerOfTwo(height))))
        return GrowOnDevice(height);
    std::vector<std::uint8_t> pixels = _deviceLevel > 0 ? std::move(_pixels) : ReadBack();
    // Rows follow each other, so the new ones come last.
    pixels.resize(static_cast<size_t>(_width) * height * 4);
    _height = height;
    if (_deviceLevel > 0) {
        _pixels = std::move(pixels);
        return UploadKept();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    _name.Charge(Name::Kind::Texture, static_cast<int64_t>(DeviceBytes()));
}

void Texture::GrowOnDevice(int height) {
    // Up to the level at which the rows that it had shrink to one, or its columns do, each texel of those rows is the
    // mean of the same texels as before, and the rows below them are clear: those levels are copied, and the few
    // coarser ones made again from the last of them.
    const int copiedLevels = _options.mipmaps ? std::bit_width(unsigned(std::min(_width, _height))) : 1;
    const int levels = _options.mipmaps ? LevelCount(_width, height) : 1;
    Name grown = Generate(glGenTextures, [](GLuint id) { glDeleteTextures(1, &id); });
    // Large, it comes as fresh pages that are zero already, where a vector would write zeros into each.
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> clear(
        static_cast<std::uint8_t*>(std::calloc(static_cast<size_t>(_width) * (height - _height), 4)), &std::free);
    if (!clear) throw std::bad_alloc();
    {
        const LevelFramebuffers framebuffers;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, grown);
        // Sampled through its levels from the first, the device makes room for all of them at once.
        SetSampling();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int level = 0; level < levels; level++) {
            const int levelWidth = std::max(_width >> level, 1), levelHeight = std::max(height >> level, 1);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, levelWidth, levelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            if (level >= copiedLevels) continue;
            const int heldHeight = _height >> level;
            framebuffers.Read(_name, level);
            glCopyTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, 0, 0, levelWidth, heldHeight);
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, heldHeight, levelWidth, levelHeight - heldHeight, GL_RGBA,
                            GL_UNSIGNED_BYTE, clear.get());
        }
    }
    _name = std::move(grown);
    _height = height;
    _filtering = {};
    _baseLevel = 0;
    const int last = copiedLevels - 1;
    if (_options.mipmaps) MakeLevels(last, 0, 0, std::max(_width >> last, 1), std::max(_height >> last, 1));
    _name.Charge(Name::Kind::Texture, static_cast<int64_t>(DeviceBytes()));
}

void Texture::MakeLevels(int level, int x, int y, int width, int height) {
    if (!IsPowerOfTwo(_width) || !IsPowerOfTwo(_height)) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // Each texel of a level is the mean of the two by two below it, or of the two where the level below is one texel
    // high or wide, so only those over the changed ones change. They are made as the device makes all of them, by
    // halving each level into the next with filtered reads that fall between four texels.
    const LevelFramebuffers framebuffers;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    int low[2] = {x, y}, high[2] = {x + width, y + height};
    for (const int levels = LevelCount(_width, _height); level + 1 < levels; level++) {
        const int sizes[2] = {std::max(_width >> level, 1), std::max(_height >> level, 1)};
        int from[2][2], to[2][2];
        for (int axis = 0; axis < 2; axis++) {
            const int shrink = sizes[axis] > 1 ? 2 : 1;
            to[0][axis] = low[axis] / shrink;
            to[1][axis] = (high[axis] + shrink - 1) / shrink;
            from[0][axis] = to[0][axis] * shrink;
            from[1][axis] = to[1][axis] * shrink;
            low[axis] = to[0][axis];
            high[axis] = to[1][axis];
        }
        framebuffers.Read(_name, level);
        framebuffers.Draw(_name, level + 1);
        glBlitFramebuffer(from[0][0], from[0][1], from[1][0], from[1][1], to[0][0], to[0][1], to[1][0], to[1][1],
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, _baseLevel);
}

void Texture::Bind(int unit, bool anisotropic) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _name);
    if (!_options.mipmaps) return;
    Filtering wanted = Wanted();
    if (!anisotropic) wanted.anisotropy = 1.0f;
    if (wanted != _filtering) Follow(wanted);
}

size_t Texture::DeviceBytes() const {
    const size_t pixelBytes = _options.format == Format::Rgba ? 4 : _options.format == Format::Red ? 1 : 2;
    size_t bytes = static_cast<size_t>(DeviceWidth()) * std::max(_height >> _deviceLevel, 1) * pixelBytes;
    // A full chain of smaller copies adds a third.
    return _options.mipmaps ? bytes * 4 / 3 : bytes;
}

Texture::Filtering Texture::Wanted() const {
    const Quality::Settings& quality = Quality::Current();
    const int coarsest = LevelCount(_width, _height) - 1;
    float anisotropy = 1.0f;
    if (quality.anisotropicFiltering == Quality::Anisotropic::PerTexture) anisotropy = _options.anisotropy;
    if (quality.anisotropicFiltering == Quality::Anisotropic::Forced) anisotropy = DeviceAnisotropy();
    return {.mipmapLimit = std::clamp(quality.mipmapLimit, 0, coarsest),
            .anisotropy = std::clamp(anisotropy, 1.0f, DeviceAnisotropy()),
            .streaming = quality.textureStreaming && _options.mipmaps && _options.format == Format::Rgba};
}

void Texture::Follow(const Filtering& filtering) const {
    _filtering = filtering;
    const int deviceLevel = filtering.streaming ? filtering.mipmapLimit : 0;
    if (deviceLevel != _deviceLevel) {
        if (_deviceLevel == 0) _pixels = ReadBack();
        _deviceLevel = deviceLevel;
        UploadKept();
        // The device holds every level again.
        if (_deviceLevel == 0) _pixels = {};
    }
    _baseLevel = filtering.mipmapLimit - _deviceLevel;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, _baseLevel);
    if (DeviceAnisotropy() > 1.0f) glTexParameterf(GL_TEXTURE_2D, TextureMaxAnisotropy, filtering.anisotropy);
}

std::vector<std::uint8_t> Texture::ReadBack() const {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(_width) * _height * 4);
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    const Name framebuffer = GenerateFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // A level can be read only while it may be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _name, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, _baseLevel);
    return pixels;
}

void Texture::UploadKept() const {
    std::vector<std::uint8_t> kept = _pixels;
    int width = _width, height = _height;
    for (int level = 0; level < _deviceLevel; level++) {
        kept = Halved(kept, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    _name.Charge(Name::Kind::Texture, static_cast<int64_t>(DeviceBytes()));
}

Buffer::Buffer(GLenum target)
    : _name(Generate(glGenBuffers, [](GLuint id) { glDeleteBuffers(1, &id); })), _target(target) {}

void Buffer::Bind() const { glBindBuffer(_target, _name); }

void Buffer::Upload(const void* data, size_t bytes, GLenum usage) {
    Bind();
    glBufferData(_target, static_cast<GLsizeiptr>(bytes), data, usage);
    _name.Charge(Name::Kind::Buffer, static_cast<int64_t>(bytes));
}

VertexArray::VertexArray() : _name(Generate(glGenVertexArrays, [](GLuint id) { glDeleteVertexArrays(1, &id); })) {}

void VertexArray::Bind() const { glBindVertexArray(_name); }

void VertexArray::Feed(const Buffer& buffer, size_t stride, std::initializer_list<Attribute> attributes,
                       bool perInstance) {
    Bind();
    buffer.Bind();
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type, attribute.type != GL_FLOAT,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
        glVertexAttribDivisor(attribute.location, perInstance ? 1 : 0);
    }
}

Framebuffer::Framebuffer(const Texture& texture, Texture::Format format)
    : _name(GenerateFramebuffer()), _width(texture.Width()), _height(texture.Height()) {
    Bind();
    if (format == Texture::Format::Depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture.Id(), 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
        Attach(_depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, 1);
    }
}

Framebuffer::Framebuffer(int width, int height, int samples, Buffers buffers)
    : _name(GenerateFramebuffer()), _width(width), _height(height) {
    Bind();
    Attach(_color, GL_RGBA8, GL_COLOR_ATTACHMENT0, samples);
    if (buffers == Buffers::ColorDepthStencil)
        Attach(_depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, samples);
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    glViewport(0, 0, _width, _height);
}

void Framebuffer::Attach(Name& buffer, GLenum format, GLenum attachment, int samples) {
    buffer = Generate(glGenRenderbuffers, [](GLuint id) { glDeleteRenderbuffers(1, &id); });
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, _width, _height);
    buffer.Charge(Name::Kind::Renderbuffer, int64_t(_width) * _height * 4 * std::max(samples, 1));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

std::vector<GLenum> TakeErrors() {
    std::vector<GLenum> errors;
    // A lost context keeps answering with an error; a handful are all there can be otherwise.
    constexpr int MostErrors = 8;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < MostErrors; error = glGetError()) {
        errors.push_back(error);
    }
    return errors;
}

void RaiseAgain(const std::vector<GLenum>& errors) {
    for (GLenum error : errors) {
        switch (error) {
            case GL_INVALID_ENUM: glActiveTexture(0); break;
            case GL_INVALID_VALUE: glLineWidth(-1.0f); break;
            case GL_INVALID_OPERATION: glBindVertexArray(std::numeric_limits<GLuint>::max()); break;
            default: Log::Error("The graphics device reported error {:#x}", error); break;
        }
    }
}

Ration::Ration(double seconds) {
    *rationing = {.underWay = true, .active = true, .since = Stopwatch::Wall(), .seconds = seconds};
}

Ration::~Ration() { *rationing = {}; }

bool Ration::LeftOut() const { return rationing->leftOut; }

bool Ration::Spent() { return rationing.Exists() && rationing->Spent(); }

bool Ration::UnderWay() { return rationing.Exists() && rationing->underWay; }

Ration::Lifted::Lifted() : _was(rationing->active) { rationing->active = false; }

Ration::Lifted::~Lifted() { rationing->active = _was; }

void DrawTriangles(int first, int count) {
    if (!DrawRationed([&] { glDrawArrays(GL_TRIANGLES, first, count); })) return;
    Count(count, 1);
    HandOverWhenDue(count, 1);
    Window::KeepAnswering();
}

void DrawIndexedTriangles(int first, int count, int instances) {
    const auto* offset = reinterpret_cast<const void*>(first * sizeof(uint32_t));
    if (!DrawRationed([&] { glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, instances); })) {
        return;
    }
    Count(count, instances);
    HandOverWhenDue(count, instances);
    Window::KeepAnswering();
}

void CatchUp() {
    // A fence is made on the renderer's side, and so waits for every call before it, but not for the device.
    if (GLsync made = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) glDeleteSync(made);
}

MakingClock::MakingClock() {
    if (handOvers->callsQueued) CatchUp();
    _start = Read();
}

double MakingClock::Seconds() const {
    if (handOvers->callsQueued) CatchUp();
    return Read() - _start;
}

double MakingClock::Read() {
    const double own = SecondsOn(CLOCK_THREAD_CPUTIME_ID);
    return callsThread->clock ? own + SecondsOn(*callsThread->clock) : own;
}

bool CallsQueued() {
    // The renderer takes only this word for it, and ignores any other with a warning.
    const char* threaded = std::getenv("mesa_glthread");
    return threaded && std::strcmp(threaded, "true") == 0;
}

void HandOver() {
    glFlush();
    handOvers->trianglesWaiting = 0;
    FrameCounters::Current().handOvers++;
}

}  // namespace Engine::Gl
