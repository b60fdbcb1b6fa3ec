#include "engine/render/passes/WorldPainter.h"
#include "engine/Application.h"
#include "engine/System.h"
#include "engine/core/Screen.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/GuardBand.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Roster.h"
#include "engine/render/Window.h"
#include "engine/render/passes/DrawnUnseen.h"
#include "engine/render/passes/EdgeSmoothing.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/ModelPass.h"
#include "engine/render/passes/OutlinePass.h"
#include "engine/render/passes/PictureInputs.h"
#include "engine/render/passes/PostPass.h"
#include "engine/render/passes/QuadPass.h"
#include "engine/render/passes/ShadowMap.h"
#include "engine/render/passes/SkyPass.h"
#include "engine/render/terrain/MergedScenery.h"

namespace Engine {

namespace {

/// The wall time, from the frame's start, of a frame with the world hidden: it draws the world unseen until then and
/// leaves the rest to the next, so that the loading screen over it goes on moving. Whatever else the frame does counts
/// too: the game's own part, gathering the world, the shadow map and the picture's post-processing.
constexpr double HiddenShare = 0.4;

/// The frame that was last asked to make a program of the other level.
Static<std::optional<int>> aheadIn;

/// What is left of `HiddenShare` in the frame under way.
double HiddenShareLeft() {
    return HiddenShare - (Application::IsRunning() ? Application::Current().SecondsIntoFrame() : 0.0);
}

/// Without a colour, only depth and stencil: the sky fills whatever nothing else covers.
void Clear(std::optional<Color> color) {
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

/// Copies a picture over all of the bound framebuffer.
void CopyFrom(const Gl::Framebuffer& source, Vector2Int size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Id());
    const bool stretched = size != Vector2Int(source.Width(), source.Height());
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      stretched ? GL_LINEAR : GL_NEAREST);
}

template <class Pass>
Pass& Made(std::optional<Pass>& pass) {
    if (!pass) pass.emplace();
    return *pass;
}

/// Runs the passes for each camera.
class WorldPainter {
public:
    void PaintTarget(const Camera& camera) {
        const Scene scene(camera, camera.target->Size(), *this);
        Paint(camera, scene, [&] { camera.target->BindAsTarget(); });
    }

    /// Draws the world into the picture that `ShowScreen` shows, or straight onto the frame. While it is `hidden`, only
    /// so that the renderer compiles for it: see `HideWorld`.
    void PaintScreen(const Camera& camera, bool hidden) {
        const Quality::Settings& quality = Quality::Current();
        const Vector2Int frame(Window::Width(), Window::Height());
        const float scale = Clamp(quality.renderScale, Quality::SmallestRenderScale, Quality::LargestRenderScale);
        const Vector2Int scaled = glm::max(Vector2Int(Vector2(frame) * scale), Vector2Int(1));
        // A scaled picture is stretched over the frame anyway: a pixel less on an odd side lets it have a guard band.
        const Vector2Int size = scaled == frame ? frame : GuardBand::Fitting(scaled);
        const bool smoothed = quality.smoothEdges;
        const int samples = smoothed ? 1 : std::max(quality.samples, 1);
        const bool straight = size == frame && samples == 1 && !smoothed;
        if (straight && _stage) {
            // The buffers of a level left behind are of no more use.
            _stage.reset();
            _kept = false;
        }
        if (!straight &&
            (!_stage || _stage->size != size || _stage->samples != samples || _stage->smoothed != smoothed)) {
            _stage.emplace(size, samples, smoothed);
            _kept = false;
        }

        const Scene scene(camera, size, *this);
        if (hidden) {
            _hiddenDrawnIn = Time::Frame();
            // The first picture that is seen is drawn whole, as nothing of this one is kept.
            _drawnFrom.reset();
            _kept = false;
            if (straight) {
                Paint(camera, scene, Window::BindFrame, false);
            } else {
                _stage->shown = Stage::Shown::Drawn;
                Paint(camera, scene, [&] { _stage->drawn.Bind(); }, false);
            }
            if (*aheadIn == Time::Frame()) MakeTheOtherLevelUnseen(scene, straight);
            return;
        }
        std::optional<PictureInputs> inputs =
            PictureInputs::Of(camera, scene.queue, scene.lighting, scene.sky, scene.skyRotation);
        const bool same = inputs && _drawnFrom && *inputs == *_drawnFrom;
        // A world that the player has only chosen another level for, in its settings, stands as still as before.
        const bool standing =
            same || (inputs && _drawnFrom && Quality::Level() != _levelDrawn && inputs->SameWorld(*_drawnFrom));
        _drawnFrom = std::move(inputs);
        _levelDrawn = Quality::Level();
        if (same && _kept) {
            if (*aheadIn == Time::Frame() && (_stage || _still)) {
                MakeTheOtherLevelAhead(scene, _stage ? _stage->drawn : *_still);
            }
            // The stage holds it as it was drawn, and `ShowScreen` shows it, then keeps what it showed.
            if (straight) {
                _shownAsBefore = true;
                return ShowStill(frame);
            }
            if (_stage->shown == Stage::Shown::Drawn) _stage->shown = Stage::Shown::Again;
            return;
        }
        if (!straight) {
            // What the stage showed is of no more use, nor is the picture kept at a level left behind.
            _still.reset();
            _stage->shown = Stage::Shown::Drawn;
            Paint(camera, scene, [&] { _stage->drawn.Bind(); });
            _kept = _shadows.Settled() && _models.Settled();
            return;
        }
        // Drawn straight into the frame, it is kept only once it has stayed the same for a frame: the copy costs a
        // little more than drawing it does where the world moves. A world that stood still is kept from its first
        // frame at a new level: drawn straight as well, it would make the renderer compile each of the level's new
        // programs for the frame's buffers too, a tenth of a second apiece on an empty cache, for that one frame.
        if (!standing) {
            _still.reset();
            _kept = false;
            return Paint(camera, scene, Window::BindFrame);
        }
        // What the stage showed has no depth to draw with.
        if (!same) _still.reset();
        if (!_still || Vector2Int(_still->Width(), _still->Height()) != size) _still.emplace(size.x, size.y, 1);
        Paint(camera, scene, [&] { _still->Bind(); });
        _kept = _shadows.Settled() && _models.Settled();
        ShowStill(frame);
    }

    /// Draws the world unseen in the frame under way, over and above its own drawing: see `DrawHiddenWorldNow`.
    void PaintUnseenNow(const Camera& camera) {
        _drawingAhead = true;
        _models.SetDrawingAhead(true);
        PaintScreen(camera, true);
        _models.SetDrawingAhead(false);
        _drawingAhead = false;
    }

    /// Shows the world that `PaintScreen` drew, and lays the post-processing over it; while it is `hidden`, unseen.
    void ShowScreen(const Camera& camera, bool hidden) {
        std::optional<DrawnUnseen> unseen;
        std::optional<Gl::Ration> ration;
        if (hidden) {
            unseen.emplace();
            ration.emplace(HiddenShareLeft());
        }
        if (_stage && hidden) {
            Merge(Vector2Int(Window::Width(), Window::Height()));
        } else if (_stage) {
            ShowStage();
        }
        const Ref<PostProcessVolume> volume = PostProcessVolume::Current();
        if (camera.renderPostProcessing && volume) {
            _shownAsBefore = false;
            const PassTimes::Scope timing("post-processing");
            Made(_post).Draw(*volume);
        }
        if (ration && ration->LeftOut()) _leftUnseen = Time::Frame();
    }

    /// Whether the frame before hid the world and left some of it undrawn.
    bool LeftUnseen() const { return _leftUnseen && *_leftUnseen == Time::Frame() - 1; }
    /// Whether the frame before drew the world while it was hidden.
    bool DrewHidden() const { return _hiddenDrawnIn && *_hiddenDrawnIn == Time::Frame() - 1; }

    bool ShownAsBefore() const { return _shownAsBefore; }
    bool DrawingAhead() const { return _drawingAhead; }
    void Forget() { _shownAsBefore = false; }

private:
    /// What one camera draws of the world in one frame.
    struct Scene {
        Scene(const Camera& camera, Vector2Int size, WorldPainter& painter)
            : size(size),
              environment(Environment::Current()),
              sky(environment ? environment->sky : Sky{}),
              skyRotation(environment ? environment->skyRotation : 0.0f),
              queue(painter.Gather(camera, size, sky)),
              lighting(queue.view, sky, Time::Now()) {}

        Vector2Int size;
        Ref<Environment> environment;
        Sky sky;
        float skyRotation;
        DrawQueue queue;
        Lighting lighting;
    };

    /// Draws with one program of the other level, unseen, into buffers `alike` those that a still world is drawn into
    /// at either level, in the state in which the world's solids are drawn: what the renderer compiles depends on both.
    /// Tells whether it made one.
    bool MakeTheOtherLevelAhead(const Scene& scene, const Gl::Framebuffer& alike) {
        alike.Bind();
        GuardBand::SetViewport({0, 0}, scene.size, scene.queue.view.guardBand);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        bool made = _models.MakeOtherLevelAhead(scene.queue, scene.lighting, _shadows);
        glViewport(0, 0, scene.size.x, scene.size.y);
        for (GLenum state : {GL_DEPTH_TEST, GL_CULL_FACE}) glDisable(state);
        // The high level smooths the edges of what it draws, by programs of its own, into the window's frame: what the
        // renderer compiles for that is made once the solids are, with a picture of the frame's size as the stage's.
        if (!_stage) {
            EdgeSmoothing& smoothing = Made(_smoothing);
            if (!made && !_smoothedAhead) {
                const Gl::Texture picture(scene.size.x, scene.size.y, nullptr, Gl::Texture::Options{});
                Window::BindFrame();
                const DrawnUnseen unseen;
                smoothing.Draw(picture);
                alike.Bind();
                _smoothedAhead = made = true;
            }
        }
        return made;
    }

    /// Behind a loading screen, once the frame has drawn all of the world and made what it draws with, makes a program
    /// of the other level as the settings do over the still world, and has the screen wait while there may be more.
    void MakeTheOtherLevelUnseen(const Scene& scene, bool straight) {
        if (_drawingAhead || _leftUnseen == Time::Frame()) return;
        // Drawn straight, a still world is kept in a picture of its own. Nothing that a hidden frame draws is kept,
        // and the frame that first shows the world draws it anew.
        if (straight && (!_still || Vector2Int(_still->Width(), _still->Height()) != scene.size)) {
            _still.emplace(scene.size.x, scene.size.y, 1);
        }
        if (MakeTheOtherLevelAhead(scene, straight ? *_still : _stage->drawn)) _leftUnseen = Time::Frame();
    }

    void ShowStill(Vector2Int frame) {
        const PassTimes::Scope timing("kept");
        Window::BindFrame();
        CopyFrom(*_still, frame);
    }

    /// Shows the stage's picture on the frame. Once the stage has held it for a second frame, what was shown is kept
    /// and shown again, as smoothing it costs many times what copying it does.
    void ShowStage() {
        const Vector2Int frame(Window::Width(), Window::Height());
        Stage& stage = *_stage;
        if (stage.shown == Stage::Shown::Kept && _still && Vector2Int(_still->Width(), _still->Height()) == frame) {
            _shownAsBefore = true;
            return ShowStill(frame);
        }
        const bool keeping = stage.shown != Stage::Shown::Drawn;
        // Made before the frame is bound, as a framebuffer is bound when made. It is only copied into and shown.
        if (keeping && (!_still || Vector2Int(_still->Width(), _still->Height()) != frame)) {
            _still.emplace(frame.x, frame.y, 1, Gl::Framebuffer::Buffers::Color);
        }
        {
            const PassTimes::Scope timing("merge");
            Merge(frame);
        }
        if (!keeping) return;
        // Read from the frame, which a merge may have left bound only to be drawn into.
        Window::BindFrame();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _still->Id());
        glBlitFramebuffer(0, 0, frame.x, frame.y, 0, 0, frame.x, frame.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Window::BindFrame();
        stage.shown = Stage::Shown::Kept;
    }

    void Merge(Vector2Int frame) {
        if (_stage->smoothed) {
            Window::BindFrame();
            return Made(_smoothing).Draw(*_stage->picture);
        }
        if (_stage->samples == 1) {
            Window::BindFrame();
            return CopyFrom(_stage->drawn, frame);
        }
        // Samples can be merged only between buffers of one size and format.
        _stage->merged->Bind();
        CopyFrom(_stage->drawn, _stage->size);
        Window::BindFrame();
        CopyFrom(*_stage->merged, frame);
    }

    /// Where the world is drawn when it is smoothed or scaled: into a picture that the edge smoothing reads, or into
    /// buffers of several samples a pixel, which are merged into one of a sample before they are shown.
    struct Stage {
        Stage(Vector2Int size, int samples, bool smoothed)
            : size(size),
              samples(samples),
              smoothed(smoothed),
              picture(smoothed
                          ? std::optional<Gl::Texture>(std::in_place, size.x, size.y, nullptr, Gl::Texture::Options{})
                          : std::nullopt),
              drawn(picture ? Gl::Framebuffer(*picture, Gl::Texture::Format::Rgba)
                            : Gl::Framebuffer(size.x, size.y, samples)) {
            if (samples > 1) merged.emplace(size.x, size.y, 1);
        }

        Vector2Int size;
        int samples;
        bool smoothed;
        std::optional<Gl::Texture> picture;
        Gl::Framebuffer drawn;
        std::optional<Gl::Framebuffer> merged;
        /// Whether the frame was last shown a picture that the stage had just drawn, one that it held a frame before
        /// too, or one that `_still` holds as it was shown.
        enum class Shown { Drawn, Again, Kept } shown = Shown::Drawn;
    };

    DrawQueue Gather(const Camera& camera, Vector2Int size, const Sky& sky) {
        View view = camera.ViewAt(size);
        view.guardBand = GuardBand::Factor(size);
        view.drawnProjection = GuardBand::Shrunk(view.viewProjection, view.guardBand);
        DrawQueue queue(view);
        queue.solids.reserve(_room.solids);
        queue.translucents.reserve(_room.translucents);
        queue.quads.reserve(_room.quads);
        for (const Renderer* renderer : Roster<Renderer>::All()) {
            const bool seen = camera.cullingMask.Contains(renderer->GetObject()->Layer());
            if (!seen || !renderer->IsShownIn(queue.view)) continue;
            queue.opacity = renderer->OpacityIn(queue.view);
            renderer->Submit(queue);
        }
        queue.opacity = 1.0f;
        _scenery.Submit(queue, camera.cullingMask);
        if (!camera.background) SkyPass::SubmitRain(queue, sky, Time::Now());
        DebugDraw::Submit(queue);
        _room = {queue.solids.size(), queue.translucents.size(), queue.quads.size()};
        return queue;
    }

    /// Unless the picture is `seen`, all but the shadow map is drawn unseen, and for no longer than `HiddenShare`: the
    /// shadow map is drawn as ever, so that what it keeps from one frame to the next is the same when the world shows.
    void Paint(const Camera& camera, const Scene& scene, const std::function<void()>& bindTarget, bool seen = true) {
        const Vector2Int size = scene.size;
        const Sky& sky = scene.sky;
        const DrawQueue& queue = scene.queue;
        const Lighting& lighting = scene.lighting;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        // The target is cleared before the shadow map is drawn, so that the device clears it while it is given the
        // shadow map's draws: the world's first draw that reads the shadow map waits until the device has done all
        // that it was given, and the clear would otherwise be the last of that.
        {
            const PassTimes::Scope timing("clear");
            bindTarget();
            Clear(camera.background ? camera.background : SkyPass::Underneath(queue.view, sky));
        }
        // Nor is it drawn while the clock stands still under a loading screen, nor in the still frame after, where the
        // screen starts to go: it would only move on the cascades' turns, and the frames after them are then drawn as
        // they would have been without them.
        const bool still = Time::Delta() <= 0.0f && (!seen || _stillUnseenIn == Time::Frame() - 1);
        if (still && !seen && !_drawingAhead) _stillUnseenIn = Time::Frame();
        if (!still && !_drawingAhead) {
            const PassTimes::Scope timing("shadows");
            _shadows.Draw(queue, sky.TowardsSun(), Time::Now(),
                          camera.renderShadows ? Quality::Current().shadowDistance : 0.0f);
        }
        bindTarget();
        std::optional<DrawnUnseen> unseen;
        std::optional<Gl::Ration> ration;
        if (!seen) {
            unseen.emplace();
            ration.emplace(_drawingAhead ? HiddenShare : HiddenShareLeft());
        }
        GuardBand::SetViewport({0, 0}, size, queue.view.guardBand);
        _models.DrawSolids(queue, lighting, _shadows);
        if (!camera.background) {
            const PassTimes::Scope timing("sky");
            _sky.Draw(queue.view, sky, scene.skyRotation, lighting);
        }

        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        if (!queue.outlines.empty()) {
            const PassTimes::Scope timing("outlines");
            Made(_outlines).Draw(queue, Time::Now());
        }
        _models.DrawTranslucents(queue, lighting, _shadows);
        {
            const PassTimes::Scope timing("sprites");
            _quads.Draw(queue);
        }

        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        for (GLenum state : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE}) glDisable(state);
        if (ration && !_drawingAhead && (ration->LeftOut() || !_models.Settled())) _leftUnseen = Time::Frame();
    }

    /// How long the queue's lists were in the frame before, so that gathering seldom has to grow them.
    struct Room {
        size_t solids = 0;
        size_t translucents = 0;
        size_t quads = 0;
    };

    Room _room;
    MergedScenery _scenery;
    ShadowMap _shadows;
    ModelPass _models;
    SkyPass _sky;
    QuadPass _quads;
    // Made when first drawn with, as a level or a battle may never need them: the renderer holds about a megabyte
    // for the program of each.
    std::optional<OutlinePass> _outlines;
    std::optional<PostPass> _post;
    std::optional<EdgeSmoothing> _smoothing;
    std::optional<Stage> _stage;
    /// The world's picture as the frame is shown it, drawn straight into the frame or shown from the stage, kept while
    /// it stays the same.
    std::optional<Gl::Framebuffer> _still;
    /// What the screen's last picture of the world was drawn from, where nothing in it moved by the clock.
    std::optional<PictureInputs> _drawnFrom;
    /// Whether the stage, or where there is none `_still`, holds that picture, drawn with the shadow map settled.
    bool _kept = false;
    /// The drawing level of the last picture of the screen.
    int _levelDrawn = 0;
    /// Whether this frame shows the world from `_still`, as the frame before showed it.
    bool _shownAsBefore = false;
    /// The last frame that hid the world and left some of it undrawn.
    std::optional<int> _leftUnseen;
    /// The last frame that drew the world while it was hidden.
    std::optional<int> _hiddenDrawnIn;
    /// The last frame that hid the world while the clock stood still.
    std::optional<int> _stillUnseenIn;
    /// While the world is drawn unseen over and above the frame's own drawing.
    bool _drawingAhead = false;
    /// Whether the edge smoothing has drawn into the window's frame unseen, at a level that does not smooth.
    bool _smoothedAhead = false;
};

Static<WorldPainter> painter;

/// The frame in which the world was last said to be hidden.
Static<std::optional<int>> hiddenIn;

/// The time from one drawn frame to the next, for the dynamic resolution.
struct FrameClock {
    std::optional<Stopwatch> sinceDrawn;
    int frame = -1;
};

Static<FrameClock> frameClock;

void TimeFrame() {
    FrameClock& clock = *frameClock;
    if (clock.sinceDrawn && clock.frame == Time::Frame() - 1 && Application::IsRunning()) {
        const int rate = std::max(Application::Current().targetFrameRate, 1);
        DynamicResolution::Update(clock.sinceDrawn->Seconds(), 1.0 / rate);
    }
    clock.sinceDrawn = Stopwatch::Wall();
    clock.frame = Time::Frame();
}

void DrawWorld() {
    TimeFrame();
    FrameCounters::Current() = {};
    Window::ResizeIfHidden(Screen::Width(), Screen::Height());
    if (painter.Exists()) painter->Forget();
    for (const Camera* camera : Roster<Camera>::All()) {
        if (camera->target) painter->PaintTarget(*camera);
    }
    if (const Ref<Camera> camera = Camera::Main()) {
        painter->PaintScreen(*camera, WorldHidden());
        return;
    }
    Window::BindFrame();
    Clear(Color::Black);
}

/// Runs after `DrawWorld`, by their names, and after the canvases are painted, while the device draws the world.
void ShowWorld() {
    // The interface goes to the device with the end of the world under it: a hand-over of its own here costs the
    // device more than it gains by starting on the world's end a little earlier.
    if (const Ref<Camera> camera = Camera::Main()) painter->ShowScreen(*camera, WorldHidden());
}

}  // namespace

bool WorldShownAsBefore() { return painter.Exists() && painter->ShownAsBefore(); }

void HideWorld() { *hiddenIn = Time::Frame(); }

void DrawHiddenWorldNow() {
    if (const Ref<Camera> camera = Camera::Main()) painter->PaintUnseenNow(*camera);
}

void MakeTheOtherLevelAhead() { *aheadIn = Time::Frame(); }

bool WorldHidden() {
    return (hiddenIn.Exists() && *hiddenIn == Time::Frame()) || (painter.Exists() && painter->DrawingAhead());
}

bool HiddenWorldDrawn() { return painter.Exists() && painter->DrewHidden(); }

bool HiddenWorldLeftUndrawn() { return painter.Exists() && painter->LeftUnseen(); }

namespace {

REGISTER_SYSTEM(Phase::Draw, DrawWorld);
REGISTER_SYSTEM(Phase::Draw, ShowWorld);
REGISTER_SYSTEM(Phase::Present, Window::Present);

}  // namespace

}  // namespace Engine
