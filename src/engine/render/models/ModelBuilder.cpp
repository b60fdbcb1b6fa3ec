/*
 * Gathers triangles into one draft model and divides them into pieces, the runs that are sorted by
 * size. A piece stores just where its vertices and indices end, so it begins where the one before
 * it ends, and the order of the pieces must match the order of the two arrays. Polygons go into an
 * open piece until it is closed, while a whole model is copied in with its pieces kept apart. Both
 * ways of building close what is still open, hand over the draft and leave the builder empty for
 * the next model.
 */
#include "engine/render/models/ModelBuilder.h"

namespace Engine {

namespace {

using Vertex = Model::Vertex;

constexpr float NormalUnit = 127.0f;
constexpr float ColorUnit = 255.0f;
constexpr float SeenShare = 0.3f;   ///< of a solid's surface, about, that covers the picture
constexpr float LeastArea = 1e-9f;  ///< m²

/// Points out of the polygon, and is twice its area long.
Vector3 AreaVector(std::span<const Vertex> corners) {
    Vector3 sum;
    // The triangles fan out from the first corner. Where the outline is concave some of them count
    // negative, so the sum still holds for the polygon as a whole.
    for (size_t i = 2; i < corners.size(); i++) {
        sum += Cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    }
    return sum;
}

// The tip is an ear if the outline turns there the way the whole polygon does, and no other corner
// that is left lies in or on the triangle it makes with its neighbours.
bool IsEar(std::span<const Vertex> corners, const std::vector<uint32_t>& left, size_t tip, Vector3 normal) {
    const auto point = [&](size_t n) { return corners[left[n % left.size()]].position; };
    const auto turn = [&](Vector3 a, Vector3 b, Vector3 c) { return Dot(Cross(b - a, c - a), normal); };
    const Vector3 before = point(tip + left.size() - 1), at = point(tip), after = point(tip + 1);
    if (turn(before, at, after) <= 0.0f) return false;
    // Counts round from the tip and skips the tip and both neighbours: with five corners left it
    // tests n = 2 and 3, with three left none.
    for (size_t n = 2; n + 1 < left.size(); n++) {
        const Vector3 other = point(tip + n);
        if (turn(before, at, other) >= 0 && turn(at, after, other) >= 0 && turn(after, before, other) >= 0) {
            return false;
        }
    }
    return true;
}

void ClipEars(std::span<const Vertex> corners, Vector3 normal, uint32_t base, std::vector<uint32_t>& indices) {
    std::vector<uint32_t> left(corners.size());
    std::iota(left.begin(), left.end(), 0u);
    while (left.size() >= 3) {
        // Where no corner passes as an ear, the search stops at the last one and that is cut off
        // anyway. So each round removes one corner, the loop ends, and n corners give n - 2
        // triangles.
        size_t tip = 0;
        while (tip + 1 < left.size() && !IsEar(corners, left, tip, normal)) tip++;
        for (size_t n : {tip + left.size() - 1, tip, tip + 1}) indices.push_back(base + left[n % left.size()]);
        left.erase(left.begin() + static_cast<ptrdiff_t>(tip));
    }
}

Bounds BoundsOf(std::span<const Vertex> vertices) {
    if (vertices.empty()) return {};
    Vector3 min = vertices.front().position, max = min;
    for (const Vertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

// Gives the piece before, whose ends are the start of this one; its size means nothing here. An
// index equal to the count gives the last closed piece.
Model::Piece StartOf(const std::vector<Model::Piece>& pieces, size_t index) {
    return index == 0 ? Model::Piece{} : pieces[index - 1];
}

}  // namespace

Color ColorOf(const Vertex& vertex) {
    return {vertex.color[0] / ColorUnit, vertex.color[1] / ColorUnit, vertex.color[2] / ColorUnit};
}

void SetColor(Vertex& vertex, Color color) {
    // The clamp keeps the cast within a byte, as a mottled or tinted colour may pass 1. Adding a
    // half rounds to the nearest: 0.5 gives 128.
    for (int i = 0; i < 3; i++) vertex.color[i] = static_cast<uint8_t>(Clamp01(color.Rgb()[i]) * ColorUnit + 0.5f);
}

Vector3 NormalOf(const Vertex& vertex) {
    return Vector3(vertex.normal[0], vertex.normal[1], vertex.normal[2]) / NormalUnit;
}

// Nothing is clamped here, so the normal must be no longer than 1 to fit the signed bytes.
void SetNormal(Vertex& vertex, Vector3 normal) {
    for (int i = 0; i < 3; i++) vertex.normal[i] = static_cast<int8_t>(std::lround(normal[i] * NormalUnit));
}

void ModelBuilder::AddPolygon(std::span<const Vertex> corners) {
    const Vector3 area = AreaVector(corners);
    // A sliver has no direction to trust, and the next step divides by this length.
    if (Length(area) < LeastArea) return;

    const Vector3 normal = area / Length(area);
    // The indices come first, because their base is the number of vertices before these corners
    // are added. Polygons share no vertices, so each keeps its own flat normal.
    ClipEars(corners, normal, static_cast<uint32_t>(_draft.vertices.size()), _draft.indices);
    for (const Vertex& corner : corners) SetNormal(_draft.vertices.emplace_back(corner), normal);
}

void ModelBuilder::AddPolygon(std::span<const Vector3> corners, Color color) {
    std::vector<Vertex> vertices;
    for (Vector3 corner : corners) SetColor(vertices.emplace_back(corner), color);
    AddPolygon(vertices);
}

void ModelBuilder::EndPiece() {
    const uint32_t first = StartOf(_draft.pieces, _draft.pieces.size()).indexEnd;
    // With nothing added since the last piece there is none to close, so calling this twice does
    // no harm.
    if (first == _draft.indices.size()) return;

    float surface = 0.0f;
    for (size_t i = first; i < _draft.indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return _draft.vertices[_draft.indices[i + n]].position; };
        surface += Length(Cross(corner(1) - corner(0), corner(2) - corner(0))) / 2.0f;
    }
    // The size is the side of a square as large as the part seen: a cube of 1 m has 6 m² of
    // surface, and the root of 1.8 gives about 1.34 m.
    EndPiece(std::sqrt(surface * SeenShare));
}

void ModelBuilder::EndPiece(float size) {
    _draft.pieces.push_back(
        {size, static_cast<uint32_t>(_draft.vertices.size()), static_cast<uint32_t>(_draft.indices.size())});
}

float ModelBuilder::Add(const Model& model, const Matrix4& matrix, Color tint) {
    // Otherwise polygons still open would run into the first copied piece.
    EndPiece();
    const auto vertexBase = static_cast<uint32_t>(_draft.vertices.size());
    const auto indexBase = static_cast<uint32_t>(_draft.indices.size());
    const glm::mat3 linear(matrix);
    // Under uneven scaling the plain matrix would tilt normals off their faces; the inverse
    // transpose keeps them upright. The matrix must therefore have an inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const float determinant = glm::determinant(linear);

    for (Vertex vertex : model.vertices) {
        vertex.position = MultiplyPoint(matrix, vertex.position);
        SetNormal(vertex, Normalized(normalMatrix * NormalOf(vertex)));
        if (tint != Color::White) SetColor(vertex, ColorOf(vertex) * tint);
        _draft.vertices.push_back(vertex);
    }
    for (uint32_t index : model.indices) _draft.indices.push_back(vertexBase + index);
    // Mirroring turns triangles inside out, and swapping two corners of each turns them back.
    if (determinant < 0.0f) {
        for (size_t i = indexBase; i < _draft.indices.size(); i += 3)
            std::swap(_draft.indices[i], _draft.indices[i + 1]);
    }

    // The cube root of the change in volume is the mean scale: stretching by 1, 1 and 8 counts as
    // 2.
    const float scale = std::cbrt(std::abs(determinant));
    float largest = 0.0f;
    for (const Model::Piece& piece : model.pieces) {
        _draft.pieces.push_back({piece.size * scale, vertexBase + piece.vertexEnd, indexBase + piece.indexEnd});
        largest = std::max(largest, piece.size * scale);
    }
    return largest;
}

Model ModelBuilder::Build(std::vector<size_t>* added) {
    EndPiece();
    const Model draft = std::exchange(_draft, {});
    std::vector<size_t> order(draft.pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so pieces of equal size stay in the order of adding.
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return draft.pieces[index].size; });

    _draft.vertices.reserve(draft.vertices.size());
    _draft.indices.reserve(draft.indices.size());
    for (size_t index : order) {
        const Model::Piece start = StartOf(draft.pieces, index), end = draft.pieces[index];
        const auto base = static_cast<uint32_t>(_draft.vertices.size());
        _draft.vertices.insert(_draft.vertices.end(), draft.vertices.begin() + start.vertexEnd,
                               draft.vertices.begin() + end.vertexEnd);
        for (uint32_t i = start.indexEnd; i < end.indexEnd; i++) {
            // An index is moved from the piece's old start to its new one: 25 in a piece that
            // began at vertex 20 becomes 105 if it now begins at 100.
            _draft.indices.push_back(draft.indices[i] - start.vertexEnd + base);
        }
        // The known size is handed on, as measuring again would lose the scaled sizes of copied
        // models.
        EndPiece(end.size);
    }
    // Sizes 1, 3, 2 give the order 1, 2, 0.
    if (added) *added = std::move(order);
    return BuildUnsorted();
}

Model ModelBuilder::BuildUnsorted() {
    EndPiece();
    _draft.bounds = BoundsOf(_draft.vertices);
    _draft.striped = std::ranges::any_of(_draft.vertices, [](const Vertex& vertex) { return vertex.stripeDepth > 0; });
    // A model is kept as long as it is drawn, so it keeps none of the room that its vectors took while they grew.
    _draft.vertices.shrink_to_fit();
    _draft.indices.shrink_to_fit();
    _draft.pieces.shrink_to_fit();
    return std::exchange(_draft, {});
}

}  // namespace Engine
