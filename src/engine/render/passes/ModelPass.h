#pragma once

#include <map>
#include <optional>

#include "engine/render/passes/ModelBatches.h"
#include "engine/render/passes/ShadowMap.h"

namespace Engine {

class Lighting;

/// Draws lit models. Faces are flat, so light and fog are worked out at the vertices, once for sun and once for shade,
/// and a pixel only chooses between the two: that is what makes a software rasteriser fast enough.
class ModelPass {
public:
    /// A draw in the view, and where it is in the order of drawing.
    struct Visible {
        float order;
        const ModelDraw* draw;
        Vector3 nearest;  ///< its point nearest to the eye
    };

    /// What tells one program of models from another: each of its defines, as bits.
    using ProgramKey = uint16_t;

    /// Where a batch's copies may reach: the corners of the box around them, and how far its farthest corner is from
    /// the eye.
    struct Reach {
        Vector3 min;
        Vector3 max;
        float farthest;
    };

    void DrawSolids(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows);
    void DrawTranslucents(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows);
    /// Makes one program that the other drawing level would draw the queue's solids with, as the last frame that drew
    /// them drew with its twin at this level, where it is not made yet; and draws with it unseen into the bound
    /// buffers, so that the renderer compiles what that level's first frame over the same world draws with. Tells
    /// whether it made one.
    bool MakeOtherLevelAhead(const DrawQueue& queue, const Lighting& lighting, const ShadowMap& shadows);
    /// Whether the last frame made all the programs that it could: a world kept as it is draws no frame to make more.
    bool Settled() const { return !_warmUpLeftOver; }
    /// While set, the pass draws over and above the frame's own drawing: it makes the programs that it draws with, but
    /// counts down no warm-up and brings no siblings along, and those it makes bring theirs at the next scene's, as
    /// those first made in play do. The frames of the warm-up go on as they would have without it.
    void SetDrawingAhead(bool ahead) { _drawingAhead = ahead; }

private:
    /// A batch, the program that draws it and where its copies may reach.
    struct Call {
        const Gl::Program* program;  ///< none while it may be drawn with the program with stripes
        /// The same program with stripes, where one is made already and draws the batch alike, as its stripes are
        /// flat; its own otherwise. Batches of one run share it if any of them needs the stripes.
        const Gl::Program* striped;
        const ModelBatch* batch;
        Bounds reach;
        ProgramKey key = 0;                                  ///< of its own program
        ShadowMap::Cascades reads = ShadowMap::AllCascades;  ///< that its look-ups read
        float sway = 0.0f;                                   ///< the most that its copies sway in the wind
        bool ground = false;                                 ///< a run of the terrain's ground
    };

    /// Draws the batches in their order or, given the view in which they are solid, with those of one program after
    /// each other where that leaves the same picture; then makes the siblings still due of the pass's programs.
    void Draw(const ModelBatcher& batcher, const Lighting& lighting, const ShadowMap& shadows, const View* anyOrderIn);
    /// Takes the queue's solids into `_solids`, the ground parted by where shadows fall, with the cascades of each.
    void GatherSolids(const DrawQueue& queue, const ShadowMap& shadows);
    /// A call for each of the batcher's batches, with the key of its program and where its copies may reach.
    void GatherCalls(const ModelBatcher& batcher, const Lighting& lighting);
    /// Makes the calls' programs; given the view in which they are solid, also groups them by program.
    void MakePrograms(const View* anyOrderIn);
    /// Draws the calls, each program given this pass's light and shadows once; given the view in which they are solid,
    /// also keeps in `_drawnWith` each program that they were drawn with. Behind a loading screen each translucent
    /// program is drawn once more, unseen, with the other blending (`_blendedBoth`).
    void DrawCalls(const Lighting& lighting, const ShadowMap& shadows, const View* anyOrderIn);
    /// Makes the siblings still due of the programs of this pass, solid or `translucent`, each with one of its calls.
    void BringSiblingsAlong(const Lighting& lighting, const ShadowMap& shadows, bool translucent);
    void GroupByProgram(const View& view);
    /// Whether a batch of that key may be drawn with the program that adds stripes to it, as it is made already or
    /// another batch of the frame needs it, while its own is not made.
    bool MayDrawStriped(ProgramKey key) const;
    /// Makes the call's own program, or finds it made.
    void MakeProgram(Call& call);
    const Gl::Program& ProgramWith(ProgramKey key);
    /// Makes, and draws the batch with, each program that differs from that of `of` (its own, or one of an earlier
    /// scene's batch that is drawn alike) only in the cascades that it reads, and each of those with lamps and, for a
    /// striped solid, with a fire on it, and for a solid the same with stripes or without: what a batch needs once a
    /// lamp is lit or it drives up to one, it burns as a wreck, or a striped copy comes into its view or leaves it.
    /// That leaves the picture alone, so that no later frame waits for the renderer to compile one; then it gives up
    /// each that the renderer made from its cache, or compiled into a cache that keeps it, as it makes it again from
    /// there in a few milliseconds. A frame makes them for no longer than `PastShare` allows and leaves the rest to the
    /// next.
    void MakeCascadeSiblings(const ModelBatch& batch, ProgramKey of, const Lighting& lighting,
                             const ShadowMap& shadows);
    /// Whether this frame has spent what it gives to making siblings: `WarmUpShare`, or under a ration, all of the
    /// ration's time, as a frame that draws only so that the renderer compiles has nothing else to give it to.
    bool PastShare() const;

    /// Frames after a scene's load, counted while they draw solids, whose new programs bring their siblings along:
    /// a battle's start, while its first card is up, rather than a freeze when something new first shows later on.
    /// What is left of them when these are over is made in the frames that follow.
    static constexpr int WarmUpDraws = 120;
    /// The wall time that a frame gives to making siblings, before it leaves the rest to the next: compiling them
    /// all at once on an empty cache takes seconds, and so long a frame would leave the window answering nothing.
    static constexpr double WarmUpShare = 0.1;
    /// The longest that making a program and drawing with it once may take, in the processor time of the thread that
    /// draws, for it to be made again when needed: a frame's share of a smooth game. Compiling one takes 90 to 120 ms
    /// of it, and making it from the cache 1 to 6 ms.
    static constexpr double LongestRemaking = 0.016;
    /// Keys are below this.
    static constexpr size_t ProgramKeys = 1 << 13;

    std::map<std::string, Gl::Program> _programs;  ///< by their #defines, compiled when first needed
    std::vector<const Gl::Program*> _byKey = std::vector<const Gl::Program*>(ProgramKeys);  ///< those made, by key
    std::vector<bool> _warmed = std::vector<bool>(ProgramKeys);        ///< by key: made as a sibling
    std::vector<bool> _siblingsMade = std::vector<bool>(ProgramKeys);  ///< by key: whether its siblings were made
    std::vector<ProgramKey> _drawnWith;  ///< the programs that the last frame that drew solids drew them with
    std::vector<bool> _madeAhead = std::vector<bool>(ProgramKeys);  ///< by key: made for another level ahead of it
    /// By key: a translucent program drawn behind a loading screen with either blending.
    std::vector<bool> _blendedBoth = std::vector<bool>(ProgramKeys);
    std::vector<ProgramKey> _siblingsLeft;  ///< programs made for a batch whose siblings are not all made yet
    /// Those of them made after a warm-up, for the next scene's, and those of another level, for the next at it.
    std::vector<ProgramKey> _siblingsLater;
    /// Whether the renderer's cache keeps the programs that it compiles, once a sibling made again has shown it.
    std::optional<bool> _cacheKeeps;
    /// A sibling compiled while that is not known, and what its look-ups read: made again once the next is compiled.
    std::optional<std::pair<ProgramKey, ShadowMap::Cascades>> _firstCompiled;
    double _warmingThisFrame = 0.0;  ///< seconds of the wall clock that this frame spent making siblings
    bool _warmUpLeftOver = false;    ///< whether this frame left siblings to make to the next
    int _sceneLoads = 0;
    int _warmUpDrawsLeft = 0;
    bool _warmUpSoft = false;  ///< the level's shadows that the scene's warm-up makes programs for
    bool _drawingAhead = false;
    // Room kept from one frame to the next, so that drawing allocates nothing once it has settled.
    std::vector<ModelDraw> _solids;  ///< the queue's, with the ground parted by where shadows fall
    std::vector<Visible> _visible;
    std::vector<uint8_t> _partsInView;
    std::vector<std::vector<uint8_t>> _partsDrawn;  ///< of each draw of ground parted by its shadows
    ModelBatcher _batcher;                          ///< of the solids, then of the translucents
    ModelBatcher _standIn;  ///< of a solid that the translucents' programs are made with in a frame without them
    std::vector<Call> _calls;
    std::vector<Reach> _reaches;  ///< of each call
    std::vector<Call> _ordered;
    std::vector<bool> _touching;   ///< by earlier and later batch: whether they must keep their order
    std::vector<int> _waitingFor;  ///< the batches ahead of each that it must follow and that are not drawn yet
    std::vector<bool> _placed;
    std::vector<const Gl::Program*> _prepared;  ///< programs given this pass's light and shadows
};

}  // namespace Engine
