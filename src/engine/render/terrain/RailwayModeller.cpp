/*
 * Turns the rail beds of a landscape into one model. For each bed, Build lays ballast, sleepers,
 * rails and portals along the open stretches, then boards over the crossings, and the shared
 * builder gathers them until it makes the model at the end. Shapes are given as metres along the
 * line, to the right of it and up, which At turns into points in space, and AddFace makes a face
 * look outwards. The beds are held by reference, so their vector must outlive the modeller.
 */
#include "engine/render/terrain/RailwayModeller.h"

namespace Engine {

namespace {

constexpr float PieceLength = 3.0f;      ///< m of ballast and rail drawn as one
constexpr float SleeperSpacing = 0.75f;  ///< m
constexpr float BallastTop = 1.45f;      ///< m either side of the middle
// The foot lies 0.5 m further out than the top, which gives the ballast its sloping sides.
constexpr float BallastFoot = 1.95f;     ///< m
constexpr float SleeperHalf = 1.25f;     ///< m
constexpr float SleeperWidth = 0.24f;    ///< m along the line
constexpr float SleeperTop = 0.42f;      ///< m over the ground of the bed
constexpr float RailHalfWidth = 0.04f;   ///< m
constexpr float RailDepth = 0.14f;       ///< m
constexpr float PlankWidth = 0.3f;       ///< m
constexpr float DeckOverhang = 0.8f;     ///< m of boards outside the rails

const Color Ballast = Color::FromHex(0x8F897D);
const Color Sleeper = Color::FromHex(0x5A4636);
const Color RailSide = Color::FromHex(0x5D4A3E);
const Color RailHead = Color::FromHex(0xB9B6AF);
const Color Boards = Color::FromHex(0x8C7152);

}  // namespace

Model RailwayModeller::Build() {
    for (const RailBed& bed : _beds) {
        for (const RailBed::Stretch& stretch : bed.Open()) AddStretch(bed, stretch);
        for (const RailBed::Crossing& crossing : bed.Crossings()) AddCrossing(bed, crossing);
    }
    return _builder.Build();
}

// Taken by value, because the ends are trimmed here. An end that lies within the line is at a hill
// and gets a portal, while the start and end of the line itself get none. On a 500 m line with
// cells of 2 m, a stretch from 120 to 500 begins with a portal at 122 and runs on to 500.
void RailwayModeller::AddStretch(const RailBed& bed, RailBed::Stretch stretch) {
    const float length = bed.Line().Length();
    if (stretch.from > 0.0f) {
        stretch.from += _cell;
        AddPortal(bed, stretch.from, true);
    }
    if (stretch.to < length) {
        stretch.to -= _cell;
        AddPortal(bed, stretch.to, false);
    }
    // Trimming can use up a short stretch, such as 4 m between two hills with cells of 2 m, which
    // leaves nothing to lay.
    if (stretch.to <= stretch.from) return;

    // Cut round the crossings, whose boards take the place of ballast and sleepers.
    float from = stretch.from;
    // The walk goes a piece at a time only to find crossings; the ballast up to a crossing or the
    // end is then laid in one go. A crossing found at 20 m that is 4 m wide ends the ballast at 18
    // and starts it again at 22.
    for (float distance = from;; distance = std::min(distance + PieceLength, stretch.to)) {
        const RailBed::Crossing* crossing = bed.CrossingAt(distance);
        if (crossing || distance >= stretch.to) {
            const float to = crossing ? crossing->distance - crossing->width / 2.0f : distance;
            if (to > from) AddBallast(bed, from, to);
            if (!crossing) break;
            from = distance = crossing->distance + crossing->width / 2.0f;
        }
    }
    // Half a spacing in from the end, so that a stretch of 3 m has sleepers at 0.375, 1.125, 1.875
    // and 2.625 m.
    for (float distance = stretch.from + SleeperSpacing / 2.0f; distance < stretch.to; distance += SleeperSpacing) {
        if (!bed.CrossingAt(distance)) AddSleeper(bed, distance);
    }
    // Rails run on through the crossings, whose boards leave room for them.
    for (float distance = stretch.from; distance < stretch.to; distance += PieceLength) {
        AddRails(bed, distance, std::min(distance + PieceLength, stretch.to));
    }
}

void RailwayModeller::AddBallast(const RailBed& bed, float from, float to) {
    // The foot goes 0.1 m below the level of the bed, so that the slope ends in the ground and not
    // above it.
    const float top = RailBed::BallastHeight, foot = -0.1f;
    for (float start = from; start < to; start += PieceLength) {
        const float end = std::min(start + PieceLength, to);
        const Vector3 up = Engine::Up;
        AddFace({At(bed, start, -BallastTop, top), At(bed, end, -BallastTop, top), At(bed, end, BallastTop, top),
                 At(bed, start, BallastTop, top)},
                up, Ballast);
        for (const float side : {-1.0f, 1.0f}) {
            // AddFace uses only the sign of a dot product with this, so it needs neither unit
            // length nor the exact angle of the slope.
            const Vector3 outward = At(bed, start, side, 0.0f) - At(bed, start, 0.0f, 0.0f) + up * 0.5f;
            AddFace({At(bed, start, side * BallastTop, top), At(bed, end, side * BallastTop, top),
                     At(bed, end, side * BallastFoot, foot), At(bed, start, side * BallastFoot, foot)},
                    outward, Ballast * 0.92f);
        }
    }
    _builder.EndPiece();
}

void RailwayModeller::AddSleeper(const RailBed& bed, float distance) {
    const float rear = distance - SleeperWidth / 2.0f, front = distance + SleeperWidth / 2.0f;
    // The sides reach 2 cm into the ballast, so that no slit shows under the sleeper.
    const float top = SleeperTop, bottom = RailBed::BallastHeight - 0.02f;
    const Vector3 along = At(bed, front, 0.0f, 0.0f) - At(bed, rear, 0.0f, 0.0f);
    AddFace({At(bed, rear, -SleeperHalf, top), At(bed, front, -SleeperHalf, top), At(bed, front, SleeperHalf, top),
             At(bed, rear, SleeperHalf, top)},
            Engine::Up, Sleeper);
    // `end` is a copy of one of these two values, so comparing it exactly with `rear` is reliable.
    for (const float end : {rear, front}) {
        AddFace({At(bed, end, -SleeperHalf, top), At(bed, end, SleeperHalf, top), At(bed, end, SleeperHalf, bottom),
                 At(bed, end, -SleeperHalf, bottom)},
                end == rear ? -along : along, Sleeper * 0.8f);
    }
    _builder.EndPiece();
}

// Each piece is straight between its two distances, so a bend is followed more closely the shorter
// the pieces are.
void RailwayModeller::AddRails(const RailBed& bed, float from, float to) {
    const float top = RailBed::RailHeight;
    for (const float middle : {-RailBed::Gauge / 2.0f, RailBed::Gauge / 2.0f}) {
        const float left = middle - RailHalfWidth, right = middle + RailHalfWidth;
        AddFace({At(bed, from, left, top), At(bed, to, left, top), At(bed, to, right, top), At(bed, from, right, top)},
                Engine::Up, RailHead);
        for (const float side : {left, right}) {
            const Vector3 outward = At(bed, from, side, top) - At(bed, from, middle, top);
            AddFace({At(bed, from, side, top), At(bed, to, side, top), At(bed, to, side, top - RailDepth),
                     At(bed, from, side, top - RailDepth)},
                    outward, RailSide);
        }
    }
    _builder.EndPiece();
}

void RailwayModeller::AddCrossing(const RailBed& bed, const RailBed::Crossing& crossing) {
    const float from = crossing.distance - crossing.width / 2.0f, to = crossing.distance + crossing.width / 2.0f;
    // Relief brings the ground here to CrossingDepth below the rails. The extra centimetre lifts
    // the boards clear of it, as two faces at one height would flicker.
    const float top = RailBed::RailHeight - RailBed::CrossingDepth + 0.01f;
    // Boards stop 0.09 m from the middle of a rail: 0.04 m for half its width and a gap of 0.05 m.
    const float inner = RailBed::Gauge / 2.0f - RailHalfWidth - 0.05f;
    const float outer = RailBed::Gauge / 2.0f + RailHalfWidth + 0.05f;
    const std::pair<float, float> decks[] = {
        {-inner, inner}, {-outer - DeckOverhang, -outer}, {outer, outer + DeckOverhang}};
    for (const auto [left, right] : decks) {
        // The joints of boards laid across the line are stripes along it.
        std::vector<Model::Vertex> corners;
        // This order already faces up as long as `left` is less than `right`, so the corners can
        // go to the builder without AddFace.
        for (const auto [distance, across] : {std::pair{from, left}, {to, left}, {to, right}, {from, right}}) {
            Model::Vertex& corner = corners.emplace_back(Model::Vertex{.position = At(bed, distance, across, top)});
            // Counted from the start of the line, so that the joints of the three decks meet. A
            // crossing 6 m wide spans 20 boards.
            corner.stripe = distance / PlankWidth;
            corner.stripeDepth = 0.3f;
            SetColor(corner, Boards);
        }
        _builder.AddPolygon(corners);
    }
    _builder.EndPiece();
}

void RailwayModeller::AddPortal(const RailBed& bed, float distance, bool facingAlong) {
    // Loaded at the first portal and kept for all later ones.
    static const std::shared_ptr<const Model> portal = Model::Load("scenery/railway.portal");
    // Both portals look towards the open stretch: along the line at its start, against it at its
    // end.
    const Vector2 direction = bed.Line().DirectionAt(distance) * (facingAlong ? 1.0f : -1.0f);
    const Vector3 place = AtHeight(bed.Line().PointAt(distance), bed.Level());
    // The turn applies before the move, so the portal turns about its own origin.
    const Matrix4 matrix =
        glm::translate(Matrix4(1.0f), place) * glm::mat4_cast(LookRotation(AtHeight(direction, 0.0f), Engine::Up));
    _builder.Add(*portal, matrix);
}

// The height comes from the one level of the bed, not from the ground at that place, so everything
// built on it lies flat.
Vector3 RailwayModeller::At(const RailBed& bed, float distance, float across, float up) {
    const Route& line = bed.Line();
    const Vector2 rightward = Turned(line.DirectionAt(distance), 90.0f);
    return AtHeight(line.PointAt(distance) + rightward * across, bed.Level() + up);
}

// The corners must go round the edge in order, and the first three must not lie in one line, as
// they decide which way the face looks. Reversing them turns the face over and keeps its shape.
void RailwayModeller::AddFace(std::vector<Vector3> corners, Vector3 outward, Color color) {
    if (Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0.0f) {
        std::reverse(corners.begin(), corners.end());
    }
    std::vector<Model::Vertex> vertices;
    for (const Vector3& corner : corners) {
        Model::Vertex& vertex = vertices.emplace_back(Model::Vertex{.position = corner});
        SetColor(vertex, color);
    }
    _builder.AddPolygon(vertices);
}

}  // namespace Engine
