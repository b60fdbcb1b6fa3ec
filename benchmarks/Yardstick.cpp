// The yardstick for drawing: the least that a frame of so many triangles in so many draw calls can cost on this
// machine's renderer. It clears a frame, fills it once and draws small lit triangles over the fill, with nothing of the
// game's passes in between, and prints the median time of a frame and the memory resident once it has drawn them as a
// JSON line.
//
//     ironhowl-yardstick [--size WxH] [--frames N] TRIANGLES CALLS

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/CommandLine.h"
#include "engine/core/HugePages.h"
#include "engine/core/Process.h"
#include "engine/core/Random.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Gl.h"

using namespace Engine;

namespace {

constexpr const char* Usage = "usage: ironhowl-yardstick [--size WxH] [--frames N] TRIANGLES CALLS";

/// The most triangles that a run may draw: their vertices are held twice, here and by the renderer, at 108 bytes a
/// triangle each time, so this many take about 2 GB.
constexpr int MostTriangles = 10'000'000;
/// The most draw calls that a frame may make, each of at least one triangle.
constexpr int MostCalls = 1'000'000;

/// A count given on the command line: a whole number from 0 to `most`.
std::optional<int> Count(std::string_view word, int most) {
    const std::optional<int> count = Text::ParseInt(word);
    return count && *count >= 0 && *count <= most ? count : std::nullopt;
}

constexpr std::string_view VertexShader = R"(
uniform vec3 towardsSun;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 paint;
out vec3 color;

void main() {
    gl_Position = vec4(position, 1.0);
    vec3 ambient = mix(vec3(0.2, 0.18, 0.12), vec3(0.33, 0.45, 0.6), normal.y * 0.5 + 0.5);
    vec3 direct = vec3(1.2, 0.95, 0.7) * max(dot(normal, towardsSun), 0.0);
    color = paint * sqrt(ambient + direct);
}
)";

constexpr std::string_view FragmentShader =
    "in vec3 color; out vec4 result; void main() { result = vec4(color, 1.0); }";

constexpr int WarmUpFrames = 10;
/// The most frames that a run may time: the warm-up and the timed frames are counted together in an `int`.
constexpr unsigned MostFrames = std::numeric_limits<int>::max() - WarmUpFrames;
constexpr float TriangleSize = 6.0f;  ///< px, of each leg
constexpr float FillDepth = 0.999f;   ///< clip space, just short of the far plane

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector3 paint;
};

/// Two triangles over the whole frame, then `count` small ones scattered over it, each lit from its own side.
std::vector<Vertex> Scene(int count, Vector2Int size) {
    const Vector3 ground{0.5f, 0.64f, 0.29f};
    std::vector<Vertex> vertices;
    for (const Vector2& corner :
         {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(-1, -1), Vector2(1, 1), Vector2(1, -1)}) {
        vertices.push_back({{corner, FillDepth}, Up, ground});
    }

    RandomSource random(1);
    const Vector2 leg = 2.0f * TriangleSize / Vector2(size);
    for (int triangle = 0; triangle < count; triangle++) {
        const Vector3 corner(random.Range(-1.0f, 1.0f - leg.x), random.Range(-1.0f, 1.0f - leg.y),
                             random.Range(0.0f, 0.99f));
        const Vector3 normal =
            Normalized(Vector3(random.Range(-1.0f, 1.0f), random.Value(), random.Range(-1.0f, 1.0f)));
        const Vector3 paint(random.Range(0.3f, 0.8f), random.Range(0.3f, 0.8f), random.Range(0.2f, 0.6f));
        for (const Vector2& step : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0)}) {
            vertices.push_back({corner + Vector3(step * leg, 0.0f), normal, paint});
        }
    }
    return vertices;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double MedianFrameSeconds(int triangles, int calls, int frames, Vector2Int size) {
    Window::Configure({.width = size.x, .height = size.y});
    const Gl::Program program(VertexShader, FragmentShader);
    Gl::Buffer buffer;
    Gl::VertexArray layout;
    layout.Feed(buffer, sizeof(Vertex),
                {{0, 3, GL_FLOAT, offsetof(Vertex, position)},
                 {1, 3, GL_FLOAT, offsetof(Vertex, normal)},
                 {2, 3, GL_FLOAT, offsetof(Vertex, paint)}});
    buffer.Upload(Scene(triangles, size), GL_STATIC_DRAW);

    std::vector<double> times;
    for (int frame = 0; frame < WarmUpFrames + frames; frame++) {
        const double start = Now();
        Window::BindFrame();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(0.66f, 0.78f, 0.91f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        program.Use();
        program.Set("towardsSun", Normalized(Vector3(0.6f, 0.57f, -0.3f)));
        layout.Bind();
        Gl::DrawTriangles(0, 6);
        // The triangles are shared out between the calls as evenly as whole numbers allow.
        for (int call = 0; call < calls; call++) {
            const auto share = [&](int64_t part) { return static_cast<int>(triangles * part / calls); };
            const int first = share(call), end = share(call + 1);
            if (end > first) Gl::DrawTriangles(6 + 3 * first, 3 * (end - first));
        }
        Window::Present();
        if (frame >= WarmUpFrames) times.push_back(Now() - start);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace

int main(int count, char** arguments) try {
    // On the same heap as the game, so that the ratios of the game's frames to its own compare like with like.
    HugePages::Restart(arguments);
    CommandLine line(count, arguments);
    if (line.TakeFlag("--help") || line.TakeFlag("-h")) {
        fmt::print("{}\n", Usage);
        return 0;
    }
    const Vector2Int size = line.TakeSize("--size").value_or(Vector2Int(1280, 720));
    const unsigned frames = line.TakeNumber("--frames").value_or(120);
    const std::vector<std::string> rest = line.TakeRest(2);
    if (frames == 0 || frames > MostFrames) throw CommandLine::Error(fmt::format("--frames takes 1 to {}", MostFrames));
    const std::optional<int> triangles = rest.size() == 2 ? Count(rest[0], MostTriangles) : std::nullopt;
    const std::optional<int> callsGiven = rest.size() == 2 ? Count(rest[1], MostCalls) : std::nullopt;
    if (!triangles || !callsGiven)
        throw CommandLine::Error(
            fmt::format("TRIANGLES and CALLS are two whole numbers, TRIANGLES 0 to {} and CALLS 0 to {}", MostTriangles,
                        MostCalls));
    const int calls = std::max(*callsGiven, 1);

    const double seconds = MedianFrameSeconds(*triangles, calls, static_cast<int>(frames), size);
    fmt::print(R"({{"triangles": {}, "draw_calls": {}, "frame_ms": {:.2f}, "rss_mb": {:.1f}}})"
               "\n",
               *triangles, calls, seconds * 1000, static_cast<double>(Process::ResidentBytes()) / (1024 * 1024));
    DestroyStatics();
    return 0;
} catch (const CommandLine::Error& error) {
    // A mistake in the command, as the game and the driver answer one.
    fmt::print(stderr, "ironhowl-yardstick: {}\n{}\n", error.what(), Usage);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "ironhowl-yardstick: {}\n", error.what());
    return 1;
}
