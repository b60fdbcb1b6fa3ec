/*
 * Gives a landscape to the scene: answers questions about its heights, layers and railways, and
 * submits its ground, water and rails for drawing. The ground comes in strips of sections, and
 * Submit has RunsInView choose the sections and their form, so that few calls draw them. OnGround
 * uses the same heights to set objects down when they are created. The landscape may be missing:
 * drawing then does nothing, while asking for heights or layers throws.
 */
#include "engine/render/terrain/Terrain.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Quality.h"
#include "engine/render/Roster.h"
#include "engine/render/terrain/Landscape.h"
#include "engine/scene/Scenes.h"

namespace Engine {

REGISTER_TYPE(Terrain, Renderer);
REGISTER_TYPE(OnGround, Component);

namespace {

/// Sections side by side that are drawn in one form, in one call.
struct Run {
    const Landscape::Strip* strip = nullptr;
    IndexRange range;
};

/// The sections of a strip from the first in view to the last, each in its fine form or, where a metre of it looks
/// smaller than `coarseBelow` pixels, in its coarse one.
std::vector<Run> RunsInView(const Landscape::Strip& fine, const Landscape::Strip* coarse, const View& view,
                            float coarseBelow) {
    // Sections are matched by index, so a coarse strip divided differently cannot stand in for the
    // fine one.
    if (coarse && coarse->sections.size() != fine.sections.size()) coarse = nullptr;
    // A section out of view between two in view is drawn in the form of the one before it, so as not to split a call.
    std::vector<const Landscape::Strip*> forms(fine.sections.size(), nullptr);
    std::optional<size_t> first;
    size_t end = 0;
    for (size_t i = 0; i < fine.sections.size(); i++) {
        if (!view.frustum.Touches(fine.sections[i])) continue;
        const Vector3 nearest = fine.sections[i].ClosestPoint(view.position);
        forms[i] = coarse && view.PixelsPerMetre(nearest) < coarseBelow ? coarse : &fine;
        first = first.value_or(i);
        end = i + 1;
    }
    std::vector<Run> runs;
    // With nothing in view `first` is empty and `end` is 0, so the loop does not run.
    for (size_t i = first.value_or(end); i < end; i++) {
        // The first section here is in view and has a form, so `runs` is not empty when a later
        // one lacks it. Fine, out of view, fine, coarse gives two runs: three sections fine and
        // one coarse.
        const Landscape::Strip* form = forms[i] ? forms[i] : runs.back().strip;
        // `sectionEnds` counts the pieces up to the end of each section. With ends 3 and 5,
        // section 1 holds pieces 3 and 4, and its indices go from the end of piece 2 to the end of
        // piece 4.
        const uint32_t firstPiece = i == 0 ? 0 : form->sectionEnds[i - 1];
        const auto start = static_cast<int>(firstPiece == 0 ? 0 : form->model.pieces[firstPiece - 1].indexEnd);
        const auto stop = static_cast<int>(form->model.pieces[form->sectionEnds[i] - 1].indexEnd);
        if (!runs.empty() && runs.back().strip == form) {
            // The indices of neighbouring sections follow one another, so the run only has to
            // reach further.
            runs.back().range.count = stop - runs.back().range.first;
        } else {
            runs.push_back({form, {start, stop - start}});
        }
    }
    return runs;
}

}  // namespace

void Terrain::Describe(Fields<Terrain>& fields) {
    fields.Required("landscape", &Terrain::_landscape)
        .Add("detailDistance", &Terrain::detailDistance)
        .Add("detailObjectDistance", &Terrain::detailObjectDistance);
}

Ref<Terrain> Terrain::Current() {
    if (Terrain* enabled = Roster<Terrain>::Latest()) return enabled;
    // Heights need only the landscape, so a terrain that is not enabled will do, as when OnGround
    // asks while objects are being created.
    return Scenes::Find<Terrain>(Inactive::Include);
}

// Empty both without a landscape and when the plan sets no level.
std::optional<float> Terrain::WaterLevel() const { return _landscape ? _landscape->plan.waterLevel : std::nullopt; }

const HeightField& Terrain::Heights() const {
    if (!_landscape) throw std::logic_error("The terrain has no landscape");
    return _landscape->heights;
}

// Shares ownership of the whole landscape but points to its heights, so they stay valid for the
// holder even if the terrain lets go of the landscape.
std::shared_ptr<const HeightField> Terrain::SharedHeights() const { return {_landscape, &Heights()}; }

float Terrain::HeightAt(Vector3 point) const { return Heights().HeightAt(OnMap(point)); }

Vector3 Terrain::NormalAt(Vector3 point) const { return Heights().NormalAt(OnMap(point)); }

const std::string& Terrain::LayerAt(Vector3 point) const {
    if (!_landscape) throw std::logic_error("The terrain has no landscape");
    return _landscape->LayerAt(OnMap(point));
}

// The first bed of that name, or null if there is none. It belongs to the landscape and must not
// be used beyond its life.
const RailBed* Terrain::Railway(std::string_view name) const {
    if (!_landscape) return nullptr;
    for (const RailBed& bed : _landscape->relief.RailBeds()) {
        if (bed.Plan().name == name) return &bed;
    }
    return nullptr;
}

void Terrain::Submit(DrawQueue& queue) const {
    if (!_landscape || !drawHeightmap) return;
    const Landscape::Models& models = _landscape->GetModels();
    const View& view = queue.view;
    const float coarseBelow = Quality::Current().coarseGroundBelow;
    for (size_t i = 0; i < models.ground.size(); i++) {
        const Landscape::Strip& fine = models.ground[i];
        // The coarse strips go by the same index as the fine ones, and each may be absent.
        const std::optional<Landscape::Strip>& coarse = models.coarseGround[i];
        // Measured to the nearest point of the whole strip, so all its runs show stripes or none
        // do.
        const bool detailed = Distance(fine.model.bounds.ClosestPoint(view.position), view.position) < detailDistance;
        for (const Run& run : RunsInView(fine, coarse ? &*coarse : nullptr, view, coarseBelow)) {
            queue.Add({.model = &run.strip->model,
                       .range = run.range,
                       .tint = color,
                       .stripeTiling = detailed ? 1.0f : 0.0f,
                       .castShadows = false,
                       .pass = "terrain",
                       .shadowsByPiece = true,
                       .partBounds = run.strip->blocks});
        }
    }
    queue.Add({.model = &models.water, .tint = color, .castShadows = false, .water = true, .pass = "water"});
    if (!models.railways.pieces.empty()) queue.Add({.model = &models.railways, .tint = color, .pass = "railways"});
}

void Terrain::OnEnabled() {
    Renderer::OnEnabled();
    Roster<Terrain>::Join(this);
}

void Terrain::OnDisabled() {
    Renderer::OnDisabled();
    Roster<Terrain>::Leave(this);
}

void OnGround::Describe(Fields<OnGround>& fields) {
    fields.Add("children", &OnGround::_children).Add("tilt", &OnGround::_tilt);
}

// Runs once, so objects do not follow ground or parents that change later. Without a terrain they
// stay where they are.
void OnGround::OnCreated() {
    const Ref<Terrain> terrain = Terrain::Current();
    if (!terrain) return;
    for (const Ref<Transform>& transform : _children ? GetTransform()->Children() : std::vector{GetTransform()}) {
        Stand(*transform, *terrain);
    }
}

void OnGround::Stand(Transform& transform, const Terrain& terrain) const {
    Vector3 position = transform.Position();
    // The local height counts as height over the ground: 0.5 on ground at 12 gives 12.5. Standing
    // an object without a parent a second time would add the ground again, as its local height is
    // by then 12.5.
    position.y = terrain.HeightAt(position) + transform.LocalPosition().y;
    const Quaternion lean = _tilt ? FromToRotation(Up, terrain.NormalAt(position)) : Identity;
    // The lean is applied after the object's own rotation, about the world's axes, so its heading
    // is kept and the whole object tips with the slope.
    transform.SetPose(position, lean * transform.Rotation());
}

}  // namespace Engine
