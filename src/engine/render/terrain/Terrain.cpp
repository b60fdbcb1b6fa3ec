#include "engine/render/terrain/Terrain.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/render/terrain/Landscape.h"
#include "engine/scene/Scenes.h"

namespace Engine {

REGISTER_TYPE(Terrain, Renderer);
REGISTER_TYPE(OnGround, Component);

namespace {

IndexRange RangeInView(const Landscape::Strip& strip, const View& view) {
    std::optional<int> first;
    int start = 0, end = 0;
    for (size_t i = 0; i < strip.sections.size(); i++) {
        const auto sectionEnd = static_cast<int>(strip.model.pieces[i].indexEnd);
        if (view.frustum.Touches(strip.sections[i])) {
            first = first.value_or(start);
            end = sectionEnd;
        }
        start = sectionEnd;
    }
    return {first.value_or(0), end - first.value_or(0)};
}

}  // namespace

void Terrain::Describe(Fields<Terrain>& fields) {
    fields.Required("landscape", &Terrain::_landscape)
        .Add("detailDistance", &Terrain::detailDistance)
        .Add("detailObjectDistance", &Terrain::detailObjectDistance);
}

Ref<Terrain> Terrain::Current() {
    if (Terrain* enabled = Roster<Terrain>::Latest()) return enabled;
    return Scenes::Find<Terrain>(Inactive::Include);
}

std::optional<float> Terrain::WaterLevel() const { return _landscape ? _landscape->plan.waterLevel : std::nullopt; }

const HeightField& Terrain::Heights() const {
    if (!_landscape) throw std::logic_error("The terrain has no landscape");
    return _landscape->heights;
}

float Terrain::HeightAt(Vector3 point) const { return Heights().HeightAt(OnMap(point)); }

Vector3 Terrain::NormalAt(Vector3 point) const { return Heights().NormalAt(OnMap(point)); }

const std::string& Terrain::LayerAt(Vector3 point) const {
    if (!_landscape) throw std::logic_error("The terrain has no landscape");
    return _landscape->LayerAt(OnMap(point));
}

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
    for (const Landscape::Strip& strip : models.ground) {
        const bool detailed = Distance(strip.model.bounds.ClosestPoint(view.position), view.position) < detailDistance;
        queue.Add({.model = &strip.model,
                   .range = RangeInView(strip, view),
                   .tint = color,
                   .stripeTiling = detailed ? 1.0f : 0.0f,
                   .castShadows = false,
                   .pass = "terrain",
                   .pieceBounds = strip.sections});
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

void OnGround::OnCreated() {
    const Ref<Terrain> terrain = Terrain::Current();
    if (!terrain) return;
    for (const Ref<Transform>& transform : _children ? GetTransform()->Children() : std::vector{GetTransform()}) {
        Stand(*transform, *terrain);
    }
}

void OnGround::Stand(Transform& transform, const Terrain& terrain) const {
    Vector3 position = transform.Position();
    position.y = terrain.HeightAt(position) + transform.LocalPosition().y;
    const Quaternion lean = _tilt ? FromToRotation(Up, terrain.NormalAt(position)) : Identity;
    transform.SetPose(position, lean * transform.Rotation());
}

}  // namespace Engine
