#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Thin owners of OpenGL ES objects, for `engine/render` alone. Making one opens the window if it is not open yet.
namespace Engine::Gl {

/// Owns one object name, and frees it if its context is still there.
class Name {
public:
    using Deleter = void (*)(GLuint);
    /// What the object is counted as in `DeviceMemory`.
    enum class Kind { None, Texture, Buffer, Renderbuffer, Program };

    Name() = default;
    Name(GLuint id, Deleter deleter) : _id(id), _deleter(deleter) {}
    Name(Name&& other) noexcept { *this = std::move(other); }
    Name& operator=(Name&& other) noexcept;
    ~Name();

    operator GLuint() const { return _id; }

    /// Counts the object in `DeviceMemory` with so many bytes, in place of what it was counted with before.
    void Charge(Kind kind, int64_t bytes);

private:
    void Uncharge();

    GLuint _id = 0;
    Deleter _deleter = nullptr;
    Kind _kind = Kind::None;
    int64_t _bytes = 0;
};

/// A linked pair of shaders. The version and precision lines are put before both; a mistake in either throws.
class Program {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource);

    GLuint Id() const { return _name; }

    void Use() const;

    /// Sets a uniform of the program in use. A name that the shaders lack is ignored, and so is the value that the
    /// uniform holds already.
    void Set(std::string_view name, int value) const;
    void Set(std::string_view name, float value) const;
    void Set(std::string_view name, const glm::vec2& value) const;
    void Set(std::string_view name, const glm::vec3& value) const;
    void Set(std::string_view name, const glm::vec4& value) const;
    void Set(std::string_view name, const glm::mat4& value) const;
    void Set(std::string_view name, std::span<const glm::vec4> values) const;

private:
    struct Uniform {
        std::string name;
        GLint location = -1;
        std::vector<std::byte> value;  ///< as last set; empty until then
    };

    /// The uniform of that name, or none if the shaders lack it or it holds these bytes already.
    const Uniform* Changed(std::string_view name, std::span<const std::byte> value) const;

    Name _name;
    mutable std::vector<Uniform> _uniforms;
};

/// A two-dimensional texture. Rows of pixels are tightly packed; the first is at v = 0.
///
/// One with mipmaps follows the quality's mipmap limit, anisotropic filtering and texture streaming whenever it is
/// bound. A colour one that streaming puts a smaller copy of on the device keeps its pixels in memory meanwhile, read
/// back from the device as streaming starts; otherwise the device's copy is the only one.
class Texture {
public:
    enum class Format { Rgba, Red, Depth };

    struct Options {
        Format format = Format::Rgba;  ///< A depth texture is sampled through `sampler2DShadow`.
        bool smooth = true;
        bool mipmaps = false;
        bool repeat = false;
        float anisotropy = 1.0f;  ///< the samples along a slant that filtering per texture takes; 1 for none
    };

    /// `pixels` may be null, which leaves the content undefined.
    Texture(int width, int height, const void* pixels, Options options);

    void Update(int x, int y, int width, int height, const void* pixels);
    /// Makes a colour texture `height` rows tall, keeping the rows that it has; the rows added are clear.
    void Grow(int height);
    /// Without `anisotropic`, filtered without samples along a slant, whatever the quality asks.
    void Bind(int unit = 0, bool anisotropic = true) const;

    GLuint Id() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Of the finest copy kept on the device: halved once for each level that streaming leaves out.
    int DeviceWidth() const { return std::max(_width >> _deviceLevel, 1); }
    /// The finest level that it may be sampled at, counting from the full size.
    int FinestLevel() const { return _deviceLevel + _baseLevel; }
    /// What the device holds of it, all levels included.
    size_t DeviceBytes() const;

private:
    /// The quality's choices that it follows.
    struct Filtering {
        int mipmapLimit = 0;
        float anisotropy = 1.0f;
        bool streaming = false;
        bool operator==(const Filtering&) const = default;
    };

    Filtering Wanted() const;
    void SetSampling() const;
    /// A taller texture whose rows that it had are copied on the device, level by level.
    void GrowOnDevice(int height);
    /// Makes the coarser levels over the texels from `x`, `y` on, `width` by `height` of `level`, that have changed.
    void MakeLevels(int level, int x, int y, int width, int height);
    /// Following the quality changes only how it is drawn, never what it holds.
    void Follow(const Filtering& filtering) const;
    /// Puts the pixels on the device, without the levels that it leaves out.
    void UploadKept() const;
    /// The full-size pixels as the device holds them, while it holds every level.
    std::vector<std::uint8_t> ReadBack() const;

    mutable Name _name;  ///< charged anew when streaming changes what the device holds
    int _width;
    int _height;
    Options _options;
    mutable std::vector<std::uint8_t> _pixels;  ///< while streaming leaves levels out; empty otherwise
    mutable Filtering _filtering;
    mutable int _deviceLevel = 0;
    mutable int _baseLevel = 0;
};

/// Vertices, instances or indices on the graphics device.
class Buffer {
public:
    /// `target` is `GL_ARRAY_BUFFER` or `GL_ELEMENT_ARRAY_BUFFER`.
    explicit Buffer(GLenum target = GL_ARRAY_BUFFER);

    void Bind() const;

    /// Binds the buffer and replaces its content.
    template <class T>
    void Upload(const std::vector<T>& items, GLenum usage = GL_STREAM_DRAW) {
        Upload(items.data(), items.size() * sizeof(T), usage);
    }
    void Upload(const void* data, size_t bytes, GLenum usage = GL_STREAM_DRAW);

private:
    Name _name;
    GLenum _target;
};

/// One input of a vertex shader, `layout(location = N)`.
struct Attribute {
    int location;
    int components;
    GLenum type;  ///< Whole-number types are normalised to 0..1 or -1..1.
    size_t offset;
};

/// Says which buffers feed which shader inputs. An index buffer bound while it is bound becomes part of it.
class VertexArray {
public:
    VertexArray();

    void Bind() const;
    /// Binds the array and feeds `attributes` from `buffer`, a record a vertex or a record an instance.
    void Feed(const Buffer& buffer, size_t stride, std::initializer_list<Attribute> attributes,
              bool perInstance = false);

private:
    Name _name;
};

/// Somewhere to draw other than the window.
class Framebuffer {
public:
    /// Draws into a colour texture (with a depth buffer of its own) or a depth texture, which must outlive it.
    Framebuffer(const Texture& texture, Texture::Format format);
    /// What a framebuffer of buffers of its own has: a picture that is only copied needs no depth.
    enum class Buffers { ColorDepthStencil, Color };

    /// Has colour, depth and stencil buffers of its own; `samples` above 1 smooths edges.
    Framebuffer(int width, int height, int samples, Buffers buffers = Buffers::ColorDepthStencil);

    /// Binds it and sets the viewport to all of it.
    void Bind() const;

    GLuint Id() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Attach(Name& buffer, GLenum format, GLenum attachment, int samples);

    Name _name;
    Name _color;
    Name _depth;
    int _width;
    int _height;
};

/// Reads and clears the errors that the device has flagged, oldest first.
std::vector<GLenum> TakeErrors();
/// Flags those errors again, as if the calls that raised them had just been made. One that no call can be made to
/// raise on purpose is logged instead.
void RaiseAgain(const std::vector<GLenum>& errors);

/// The draw calls, counted in `FrameCounters`. Indices are 32-bit; `first` and `count` are vertices or indices. Every
/// couple of thousand triangles they hand the device what it has been given, once it has drawn what they handed it
/// before.
void DrawTriangles(int first, int count);
void DrawIndexedTriangles(int first, int count, int instances = 1);

/// While one lasts, the draws stop once its share of the wall clock has passed since it began, whatever took the time,
/// and are left out from then on; its first draw is made all the same. What is drawn only so that the renderer
/// compiles for it, which takes up to a tenth of a second a program at its first draw, is so spread over frames: each
/// frame draws again until one draws it all.
class Ration {
public:
    explicit Ration(double seconds);
    Ration(const Ration&) = delete;
    Ration& operator=(const Ration&) = delete;
    ~Ration();

    /// Whether a draw was left out.
    bool LeftOut() const;
    /// Whether a ration is under way and its time has passed, lifted or not: what it holds to it is left out now.
    static bool Spent();
    /// Whether a ration is under way, lifted or not.
    static bool UnderWay();

    /// While one lasts, draws are made whatever is left of the ration under way: for those that keep their own
    /// share. Their time still passes on the ration's clock.
    class Lifted {
    public:
        Lifted();
        Lifted(const Lifted&) = delete;
        Lifted& operator=(const Lifted&) = delete;
        ~Lifted();

    private:
        bool _was;
    };
};

/// Asks the device to start on the draws given so far, without waiting for it. A renderer that rasterises on threads
/// of its own then fills in that part of the frame while this thread prepares the rest, instead of the whole frame
/// after its last draw; a device that starts by itself loses nothing by being asked.
void HandOver();

/// Whether the renderer takes the calls onto a thread of its own, to make them there while this one goes on.
bool CallsQueued();

/// Where the renderer makes the calls on a thread of its own, waits until it has made every call given so far, though
/// not until the device has drawn them. It makes this thread wait, and so is for what a player does not see.
void CatchUp();

/// Measures the processor time that the calls made while it runs take, on this thread and on the renderer's own,
/// where it makes the calls on one: a program's first draw, where the renderer compiles it, is made on that thread.
/// Each reading waits until the renderer has made the calls given before (`CatchUp`).
class MakingClock {
public:
    MakingClock();
    double Seconds() const;

private:
    static double Read();

    double _start;
};

}  // namespace Engine::Gl
