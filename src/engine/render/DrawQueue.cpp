/*
 * Gathers what one view is to draw, and does the work that depends on that view while things are
 * added. Models are parted into solid and translucent ones, rectangles out of view are dropped,
 * and ribbons become quads, one stretch between two knots at a time, cut at each whole step of the
 * sprite.
 */
#include "engine/render/DrawQueue.h"

#include "engine/render/models/Model.h"

namespace Engine {

namespace {

/// Repeats of a sprite in one piece of a ribbon; more would be too small to see.
constexpr int MostRepeats = 256;

struct CrossSection {
    Vector3 bottom;
    Vector3 top;
    Color color;
    float u;
};

CrossSection Between(const CrossSection& from, const CrossSection& to, float u) {
    const float t = InverseLerp(from.u, to.u, u);
    return {Lerp(from.bottom, to.bottom, t), Lerp(from.top, to.top, t), Lerp(from.color, to.color, t), u};
}

Bounds Around(const CrossSection& from, const CrossSection& to) {
    Bounds bounds = Bounds::FromMinMax(from.bottom, from.bottom);
    for (Vector3 point : {from.top, to.bottom, to.top}) bounds.Encapsulate(point);
    return bounds;
}

/// Sprites share one texture and cannot wrap, so the piece is cut wherever its sprite starts again.
void AddRibbonPiece(QuadDraw quad, CrossSection from, CrossSection to, std::vector<QuadDraw>& quads) {
    // The cuts below run towards higher u. Swapping the ends does not hide the quad, which is seen
    // from both sides.
    if (to.u < from.u) std::swap(from, to);
    CrossSection left = from;
    for (int repeat = 0; repeat < MostRepeats; repeat++) {
        const float start = std::floor(left.u);
        // From u 0.5 to 2.25 the cuts fall at 1 and 2, which gives three quads. Equal ends finish
        // here at once, so `Between` never divides by a span of zero.
        const bool last = to.u <= start + 1.0f;
        const CrossSection right = last ? to : Between(from, to, start + 1.0f);
        quad.corners = {left.bottom, right.bottom, right.top, left.top};
        quad.leftColor = left.color;
        quad.rightColor = right.color;
        quad.uv = {left.u - start, 0.0f, right.u - left.u, 1.0f};
        quads.push_back(quad);
        if (last) return;
        left = right;
    }
}

}  // namespace

void DrawQueue::Add(ModelDraw draw) {
    // Comes before the sorting below: a solid model faded to 0.5 has to land among the translucent
    // ones.
    draw.tint.a *= opacity;
    if (draw.tint.a <= 0.0f) return;
    draw.bounds = draw.model->bounds.Transformed(draw.matrix);
    (draw.IsTranslucent() ? translucents : solids).push_back(draw);
}

void DrawQueue::AddRectangle(QuadDraw look, Vector3 center, Vector3 halfRight, Vector3 halfUp) {
    if (!view.frustum.Touches({center, 2.0f * (glm::abs(halfRight) + glm::abs(halfUp))})) return;
    look.corners = {center - halfRight - halfUp, center + halfRight - halfUp, center + halfRight + halfUp,
                    center - halfRight + halfUp};
    quads.push_back(look);
}

void DrawQueue::AddRibbon(const QuadDraw& look, const std::vector<Knot>& knots, float minPixels) {
    std::optional<CrossSection> previous;
    for (size_t i = 0; i < knots.size(); i++) {
        const Knot& knot = knots[i];
        // Taken from the knot before to the knot after, so that two pieces meeting at a knot share
        // one edge; the end knots use their single neighbour.
        const Vector3 along = knots[std::min(i + 1, knots.size() - 1)].position - knots[i == 0 ? 0 : i - 1].position;
        const float width = std::max(knot.width, minPixels / view.PixelsPerMetre(knot.position));
        // Square to both the line of sight and the path, which turns the band's face to the
        // camera.
        const Vector3 across = Normalized(Cross(knot.position - view.position, along)) * width / 2.0f;
        const CrossSection section{knot.position - across, knot.position + across, knot.color, knot.u};
        // Much of a long ribbon, such as the path of a shell, lies out of sight.
        if (previous && view.frustum.Touches(Around(*previous, section)))
            AddRibbonPiece(look, *previous, section, quads);
        // Set even when the piece was out of sight, or the next one would start from the wrong
        // knot.
        previous = section;
    }
}

}  // namespace Engine
