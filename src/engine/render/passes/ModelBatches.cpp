#include "engine/render/passes/ModelBatches.h"

#include "engine/core/Static.h"
#include "engine/render/FrameCounters.h"
#include "engine/render/models/Model.h"

namespace Engine {

const std::string_view ModelInputs = R"(
uniform mat4 viewProjection;
uniform float time;
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normalAndSway;
layout(location = 2) in vec4 colorAndGlow;
layout(location = 3) in vec3 stripeDepthCoat;
layout(location = 4) in vec4 rowX;
layout(location = 5) in vec4 rowY;
layout(location = 6) in vec4 rowZ;
layout(location = 7) in vec4 tint;
layout(location = 8) in vec4 look;

vec3 worldPosition() {
    vec3 world = vec4(position, 1.0) * mat3x4(rowX, rowY, rowZ);
    float gust = sin(time * 1.4 + world.x * 0.21 + world.z * 0.13);
    return world + vec3(0.13, 0.0, 0.05) * gust * normalAndSway.w * look.y;
}

vec3 worldNormal() {
    mat3 cofactors = mat3(cross(rowY.xyz, rowZ.xyz), cross(rowZ.xyz, rowX.xyz), cross(rowX.xyz, rowY.xyz));
    return normalize(normalAndSway.xyz * cofactors) * sign(dot(rowX.xyz, cofactors[0]));
}
)";

namespace {

/// Up to this many more indices for a copy cost less than another draw call.
constexpr int SpareIndices = 450;

/// How far, at the least and as a share of its distance, an eye may move in a model's space before the list of the
/// faces that may face it is made again. Faces that turn their backs to the eye by less than twice that are kept. The
/// way towards an eye far off may turn by the share, as a point on a sphere of unit size.
constexpr float LeastFacingReach = 0.01f;
constexpr float FacingReachShare = 0.004f;

/// The size in the draw's model of the smallest piece that is drawn.
float SmallestShown(const ModelDraw& draw, float smallestPiece) {
    return std::min(smallestPiece / Length(Vector3(draw.matrix[0])), draw.essentialSize);
}

/// Of a few kept entries, marked as drawn now: the one that `holds` (and true), or else a new one while fewer than
/// `most` are kept, or the one drawn longest ago, for the caller to fill again (and false).
template <class Entry, class Holds>
std::pair<Entry*, bool> KeptOrOldest(std::vector<std::unique_ptr<Entry>>& entries, size_t most, uint64_t drawn,
                                     const Holds& holds) {
    const auto found =
        std::ranges::find_if(entries, [&](const std::unique_ptr<Entry>& entry) { return holds(*entry); });
    const bool kept = found != entries.end();
    if (!kept && entries.size() < most) entries.push_back(std::make_unique<Entry>());
    Entry& chosen = kept ? **found : **std::ranges::min_element(entries, {}, [](const std::unique_ptr<Entry>& entry) {
        return entry->lastDrawn;
    });
    chosen.lastDrawn = drawn;
    return {&chosen, kept};
}

/// How near an eye a model read from a file sends its faces nearest first: close at hand much of it hides the rest,
/// while far off the depth buffer may not tell two of its faces apart, and their order decides between them.
constexpr float NearestFirstWithin = 20.0f;  ///< m in the world

bool IsMirrored(const ModelDraw& draw) { return glm::determinant(glm::mat3(draw.matrix)) < 0.0f; }

/// The copies of the batch being drawn, and the eye in the space of each.
Static<std::vector<DeviceModel::Instance>> batchInstances;
Static<std::vector<DeviceModel::Eye>> batchEyes;
/// Room for the indices of the faces that may face an eye.
Static<std::vector<uint32_t>> facingIndices;

/// Whether the triangle abc, clockwise seen from outside, turns its back to the eye by more than `margin` times its
/// area's twice, in every gust, and so would face away while the eye moves by the margin.
///
/// The wind moves each corner along the one way `eye.wind`, by a gust between -1 and 1 that differs from corner to
/// corner, times the corner's sway: by ta, tb and tc of the way. How far the eye stands in front of the face, times
/// its area's twice, is f = (n' . (E - w a')), where n' = (b' - a') x (c' - a') is the swayed face's normal. As every
/// corner moves along the same way, n' = n + (tc - ta) (u x e) + (tb - ta) (e x v), and ((n' - n) . e) = 0, so f
/// holds no product of two of the gusts: f = f0 + tc A + tb B - ta (A + B + C), with A = ((u x e) . P),
/// B = ((e x v) . P), C = w (n . e) and P = E - w a. The most it can be is where each gust pushes its own way. The
/// eye moving by the margin shifts f by at most the margin times the swayed normal's length.
bool FacesAwayInAnyGust(const Model::Vertex& a, const Model::Vertex& b, const Model::Vertex& c,
                        const DeviceModel::Eye& eye, float margin) {
    constexpr float FullSway = INT8_MAX;
    const float ra = a.sway / FullSway, rb = b.sway / FullSway, rc = c.sway / FullSway;
    const Vector3 u = b.position - a.position, v = c.position - a.position, e = eye.wind;
    const Vector3 normal = glm::cross(u, v), alongU = glm::cross(u, e), alongV = glm::cross(e, v);
    const Vector3 seen = Vector3(eye.at) - eye.at.w * a.position;
    const float f0 = glm::dot(normal, seen), along = glm::dot(alongU, seen), across = glm::dot(alongV, seen);
    const float towardsCorner = eye.at.w * glm::dot(normal, e);
    const float most =
        f0 + std::abs(along + across + towardsCorner) * ra + std::abs(across) * rb + std::abs(along) * rc;
    const float longestNormal = glm::length(normal) + (ra + rc) * glm::length(alongU) + (ra + rb) * glm::length(alongV);
    return most < -margin * longestNormal;
}

bool CanShareCall(const ModelDraw& a, const ModelDraw& b) {
    return !a.fire && !b.fire && a.additive == b.additive && a.lookUpShadows == b.lookUpShadows &&
           IsMirrored(a) == IsMirrored(b);
}

/// The stretches of `range` that belong to the draw's parts shown, joined where they meet, in their order, into
/// `stretches`.
void ShownStretches(const ModelDraw& draw, const Model& model, IndexRange range, std::span<const uint8_t> partsShown,
                    std::vector<IndexRange>& stretches) {
    const std::vector<Model::Piece>& pieces = model.pieces;
    const auto firstPiece = static_cast<size_t>(
        std::ranges::partition_point(
            pieces, [&](const Model::Piece& piece) { return static_cast<int>(piece.indexEnd) <= range.first; }) -
        pieces.begin());
    const int end = range.first + range.count;
    stretches.clear();
    int start = range.first;
    for (size_t piece = firstPiece; piece < pieces.size() && start < end; piece++) {
        const int pieceEnd = std::min(static_cast<int>(pieces[piece].indexEnd), end);
        const size_t part = draw.pieceParts.empty()          ? piece - firstPiece
                            : piece < draw.pieceParts.size() ? draw.pieceParts[piece]
                                                             : partsShown.size();
        // A piece of no part that is known is drawn.
        if (pieceEnd > start && (part >= partsShown.size() || partsShown[part] != 0)) {
            if (!stretches.empty() && stretches.back().first + stretches.back().count == start) {
                stretches.back().count = pieceEnd - stretches.back().first;
            } else {
                stretches.push_back({start, pieceEnd - start});
            }
        }
        start = std::max(start, pieceEnd);
    }
}

}  // namespace

Bounds Leaning(const Bounds& bounds, const ModelDraw& draw) {
    return {bounds.center, bounds.size + 2.0f * MostSway * std::abs(draw.sway) * Vector3(1.0f, 0.0f, 1.0f)};
}

DeviceModel::Instance DeviceModel::Instance::Of(const ModelDraw& draw) {
    const Matrix4 rows = glm::transpose(draw.matrix);
    return {
        {rows[0], rows[1], rows[2]}, draw.tint.Rgba(), {draw.glow, draw.sway, draw.stripeOffset, draw.stripeTiling}};
}

DeviceModel::DeviceModel(const Model& model) {
    using Vertex = Model::Vertex;
    _layout.Feed(_vertices, sizeof(Vertex),
                 {{0, 3, GL_FLOAT, offsetof(Vertex, position)},
                  {1, 4, GL_BYTE, offsetof(Vertex, normal)},
                  {2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                  {3, 3, GL_FLOAT, offsetof(Vertex, stripe)}});
    _layout.Feed(_instances, sizeof(Instance),
                 {{4, 4, GL_FLOAT, offsetof(Instance, rows)},
                  {5, 4, GL_FLOAT, offsetof(Instance, rows) + sizeof(Vector4)},
                  {6, 4, GL_FLOAT, offsetof(Instance, rows) + 2 * sizeof(Vector4)},
                  {7, 4, GL_FLOAT, offsetof(Instance, tint)},
                  {8, 4, GL_FLOAT, offsetof(Instance, look)}},
                 true);
    _vertices.Upload(model.vertices, GL_STATIC_DRAW);
    _indices.Upload(model.indices, GL_STATIC_DRAW);
    _bytes = static_cast<int64_t>(model.vertices.size() * sizeof(Vertex) + model.indices.size() * sizeof(uint32_t));
    _sways = std::ranges::any_of(model.vertices, [](const Vertex& vertex) { return vertex.sway != 0; });
    _planes.reserve(model.indices.size() / 3);
    for (size_t i = 0; i + 2 < model.indices.size(); i += 3) {
        const Vertex &a = model.vertices[model.indices[i]], &b = model.vertices[model.indices[i + 1]],
                     &c = model.vertices[model.indices[i + 2]];
        // Clockwise seen from outside, in a left-handed space: this cross product points out.
        const Vector3 normal = glm::cross(b.position - a.position, c.position - a.position);
        const float length = glm::length(normal);
        if (length <= 1e-12f || a.sway != 0 || b.sway != 0 || c.sway != 0) {
            _planes.emplace_back(0.0f);
            continue;
        }
        const Vector3 unit = normal / length;
        _planes.emplace_back(unit, glm::dot(unit, a.position));
    }
    DeviceMemory::Tally& meshes = DeviceMemory::Current().meshes;
    meshes.count++;
    meshes.bytes += _bytes;
}

DeviceModel::~DeviceModel() {
    if (DeviceMemory* memory = DeviceMemory::Existing()) {
        memory->meshes.count = std::max(memory->meshes.count - 1, 0);
        memory->meshes.bytes = std::max<int64_t>(memory->meshes.bytes - _bytes, 0);
    }
}

void DeviceModel::Draw(const Model& model, IndexRange range, const std::vector<Instance>& instances,
                       std::span<const IndexRange> stretches, std::span<const Eye> eyes, bool nearestFirst) {
    if (!model.onDevice) model.onDevice = std::make_shared<DeviceModel>(model);
    DeviceModel& device = *model.onDevice;
    device._layout.Bind();
    // Still scenery and the ground are drawn with the same copies frame after frame, and the device has them already.
    const auto bytes = std::as_bytes(std::span(instances));
    if (!std::ranges::equal(bytes, std::as_bytes(std::span(device._uploaded)))) {
        device._instances.Upload(instances);
        device._uploaded = instances;
    }
    if (!eyes.empty()) {
        const std::array whole{range};
        const Facing& facing =
            device.FacingOf(stretches.empty() ? std::span(whole) : stretches, eyes, model, nearestFirst);
        if (facing.count == 0) return;
        facing.indices.Bind();
        Gl::DrawIndexedTriangles(0, facing.count, static_cast<int>(instances.size()));
        device._indices.Bind();
        return;
    }
    if (stretches.empty()) {
        Gl::DrawIndexedTriangles(range.first, range.count, static_cast<int>(instances.size()));
        return;
    }
    // The layout holds the index buffer bound while it is bound: it gets the model's own back after the draw.
    const Selection& selection = device.SelectionOf(stretches, model);
    selection.indices.Bind();
    Gl::DrawIndexedTriangles(0, selection.count, static_cast<int>(instances.size()));
    device._indices.Bind();
}

DeviceModel::Selection& DeviceModel::SelectionOf(std::span<const IndexRange> stretches, const Model& model) {
    _selectionsDrawn++;
    const auto [found, kept] =
        KeptOrOldest(_selections, KeptSelections, _selectionsDrawn,
                     [&](const Selection& selection) { return std::ranges::equal(selection.stretches, stretches); });
    if (kept) return *found;
    Selection& chosen = *found;
    chosen.stretches.assign(stretches.begin(), stretches.end());
    std::vector<uint32_t> indices;
    for (const IndexRange& stretch : stretches) {
        const auto from = model.indices.begin() + stretch.first;
        indices.insert(indices.end(), from, from + stretch.count);
    }
    chosen.count = static_cast<int>(indices.size());
    // New storage each time, so that the upload never waits for the device to finish a draw that reads the old.
    chosen.indices.Upload(indices, GL_STREAM_DRAW);
    return chosen;
}

DeviceModel::Facing& DeviceModel::FacingOf(std::span<const IndexRange> stretches, std::span<const Eye> eyes,
                                           const Model& model, bool nearestFirst) {
    _selectionsDrawn++;
    const auto holds = [&](const Facing& facing) {
        if (!std::ranges::equal(facing.stretches, stretches) || facing.eyes.size() != eyes.size()) return false;
        for (size_t i = 0; i < eyes.size(); i++) {
            const Eye &was = facing.eyes[i], &is = eyes[i];
            if (was.at.w != is.at.w || Distance(Vector3(was.at), Vector3(is.at)) > facing.reach) return false;
            // The wind's way in a copy's space changes only as the copy turns, stretches or has its sway changed.
            if (_sways && was.wind != is.wind) return false;
        }
        return true;
    };
    const auto [found, kept] = KeptOrOldest(_facings, KeptFacings, _selectionsDrawn, holds);
    if (kept) return *found;
    Facing& chosen = *found;
    chosen.stretches.assign(stretches.begin(), stretches.end());
    chosen.eyes.assign(eyes.begin(), eyes.end());
    chosen.reach = Infinity;
    for (const Eye& eye : eyes) {
        const Vector3 point(eye.at);
        const float reach =
            eye.at.w == 0.0f
                ? FacingReachShare
                : std::max(LeastFacingReach, FacingReachShare * Distance(model.bounds.ClosestPoint(point), point));
        chosen.reach = std::min(chosen.reach, reach);
    }

    // A face is left out where every eye stands behind its plane by more than twice the reach, and so stays behind
    // it while each moves no farther than the reach: it would face away from all of them. An eye far off stands
    // behind a plane where its way meets the normal at more than a right angle, by the reach's twice on the sphere.
    const float margin = 2.0f * chosen.reach;
    std::vector<uint32_t>& indices = *facingIndices;
    indices.clear();
    for (const IndexRange& stretch : stretches) {
        for (int first = stretch.first; first < stretch.first + stretch.count; first += 3) {
            const Vector4& plane = _planes[static_cast<size_t>(first / 3)];
            const Vector3 normal(plane);
            const auto from = model.indices.begin() + first;
            const bool still = normal != Vector3(0.0f);
            const bool facesAway = std::ranges::all_of(eyes, [&](const Eye& eye) {
                if (still) return glm::dot(normal, Vector3(eye.at)) - plane.w * eye.at.w < -margin;
                return FacesAwayInAnyGust(model.vertices[from[0]], model.vertices[from[1]], model.vertices[from[2]],
                                          eye, margin);
            });
            if (facesAway) continue;
            indices.insert(indices.end(), from, from + 3);
        }
    }
    if (nearestFirst) model.OrderNearestFirst(indices, Vector3(eyes.front().at));
    chosen.count = static_cast<int>(indices.size());
    chosen.indices.Upload(indices, GL_STREAM_DRAW);
    return chosen;
}

void ModelBatch::Draw(std::optional<Vector4> eye) const {
    // Drawing happens on one thread, and the batches share one list's room rather than each allocating its own.
    std::vector<DeviceModel::Instance>& instances = *batchInstances;
    instances.clear();
    for (const ModelDraw* draw : draws) instances.push_back(DeviceModel::Instance::Of(*draw));

    std::vector<DeviceModel::Eye>& eyes = *batchEyes;
    eyes.clear();
    // Close at hand, a model's faces go nearest the first copy's eye first, so that the device shades few of those
    // that nearer ones hide. Ground and merged scenery keep the order in which they were laid: taken by their middles,
    // their long faces would hide more of one another.
    const ModelDraw& first = *draws.front();
    const bool nearestFirst = eye && eye->w != 0.0f && !model->path.empty() &&
                              Distance(first.bounds.ClosestPoint(Vector3(*eye)), Vector3(*eye)) < NearestFirstWithin;
    if (eye) {
        for (const ModelDraw* draw : draws) {
            const Matrix4 inverse = glm::inverse(draw->matrix);
            const Vector4 seen = inverse * *eye;
            // A way is as long in the model's space as the copy's scale makes it.
            eyes.push_back({eye->w == 0.0f ? Vector4(Normalized(Vector3(seen)), 0.0f) : seen,
                            Vector3(inverse * Vector4(WindWay * std::abs(draw->sway), 0.0f))});
        }
    }

    const bool mirrored = IsMirrored(first);
    if (mirrored) glFrontFace(GL_CCW);
    DeviceModel::Draw(*model, range, instances, shown, eyes, nearestFirst);
    if (mirrored) glFrontFace(GL_CW);
}

float ModelBatcher::SmallestKept(const ModelDraw& draw, float smallestPiece, bool coarse) {
    if (draw.range || (coarse && draw.model->coarse)) return 0.0f;
    return SmallestShown(draw, smallestPiece);
}

bool ModelBatcher::Add(const ModelDraw& draw, float smallestPiece, bool coarse, std::span<const uint8_t> partsShown) {
    const Model* model = draw.range || !coarse || !draw.model->coarse ? draw.model : draw.model->coarse.get();
    const IndexRange range =
        draw.range.value_or(IndexRange{0, model->IndexCountDownTo(SmallestShown(draw, smallestPiece))});
    if (range.count <= 0) return false;

    if (!partsShown.empty() && model == draw.model) {
        // Only what is in view, in one call: a batch of its own, over the stretches from the first to the last.
        std::vector<IndexRange>& shown = _stretches;
        ShownStretches(draw, *model, range, partsShown, shown);
        if (shown.empty()) return true;
        const IndexRange reach{shown.front().first, shown.back().first + shown.back().count - shown.front().first};
        ModelBatch& batch = NewBatch(model, reach);
        batch.draws.push_back(&draw);
        if (shown.size() > 1) batch.shown.assign(shown.begin(), shown.end());
        return true;
    }
    if (draw.range) {
        NewBatch(draw.model, *draw.range).draws.push_back(&draw);
        return true;
    }
    const int indexCount = range.count;

    const auto batch = std::ranges::find_if(_batches, [&](const ModelBatch& other) {
        return other.model == model && CanShareCall(*other.draws.front(), draw) &&
               std::abs(other.range.count - indexCount) <= SpareIndices;
    });
    ModelBatch& chosen = batch == _batches.end() ? NewBatch(model, {}) : *batch;
    chosen.range.count = std::max(chosen.range.count, indexCount);
    chosen.draws.push_back(&draw);
    return true;
}

void ModelBatcher::Clear() {
    for (ModelBatch& batch : _batches) {
        batch.draws.clear();
        batch.shown.clear();
        _spare.push_back(std::move(batch));
    }
    _batches.clear();
}

ModelBatch& ModelBatcher::NewBatch(const Model* model, IndexRange range) {
    ModelBatch& batch = _batches.emplace_back();
    if (!_spare.empty()) {
        batch = std::move(_spare.back());
        _spare.pop_back();
    }
    batch.model = model;
    batch.range = range;
    return batch;
}

}  // namespace Engine
