/*
 * Gives renderers their place in the roster and their level of detail. On creation a group tells
 * the renderers under each level which level they belong to; from then on a renderer passes
 * questions about a view to its group. The group works out the level from the size on screen,
 * remembers it in `_shown`, and answers both visibility and opacity from there, so the two agree
 * during a fade.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/Roster.h"
#include "engine/render/View.h"
#include "engine/render/models/Model.h"

namespace Engine {

REGISTER_TYPE(Renderer, Component);
REGISTER_TYPE(LodGroup, Component);

namespace {

constexpr float CrossFadeSeconds = 0.5f;
constexpr float MostFadeOpacity = 0.99f;

}  // namespace

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("color", &Renderer::color)
        .Add("additive", &Renderer::additive)
        .Add("textureOffset", &Renderer::textureOffset)
        .Add("textureTiling", &Renderer::textureTiling);
}

Vector4 Renderer::Property(std::string_view name, float fallback) const {
    const auto found = _properties.find(name);
    return found == _properties.end() ? Vector4(fallback) : found->second;
}

// A renderer that joined no group is shown, opaque and in its whole form.
bool Renderer::IsShownIn(const View& view) const { return !_lodGroup || _lodGroup->Shows(_lodLevel, view); }

float Renderer::OpacityIn(const View& view) const { return _lodGroup ? _lodGroup->OpacityOf(_lodLevel, view) : 1.0f; }

bool Renderer::DrawsFarIn(const View& view) const { return _lodGroup && _lodGroup->DrawsFarIn(view); }

void Renderer::JoinLodGroup(const Ref<LodGroup>& group, int level) {
    _lodGroup = group;
    _lodLevel = level;
}

void Renderer::OnEnabled() { Roster<Renderer>::Join(this); }

void Renderer::OnDisabled() { Roster<Renderer>::Leave(this); }

void LodGroup::Level::Describe(Fields<Level>& fields) {
    fields.Required("object", &Level::object).Add("minHeight", &Level::minHeight);
}

void LodGroup::Describe(Fields<LodGroup>& fields) {
    fields.Required("levels", &LodGroup::_levels).Add("size", &LodGroup::_size).Add("farForms", &LodGroup::_farForms);
}

// With a size of 2 m, a bias of 1 and 100 pixels a metre, a picture 1000 pixels high gives 0.2:
// levels with minimum heights of 0.5 and 0.1 then yield 1.
int LodGroup::LevelIn(const View& view) const {
    if (_forcedLevel >= 0 && !_levels.empty()) return std::min(_forcedLevel, static_cast<int>(_levels.size()) - 1);
    const float height =
        _size * Quality::Current().lodBias * view.PixelsPerMetre(GetTransform()->Position()) / view.size.y;
    // The first match wins, so the levels must run from the largest minimum height to the
    // smallest.
    const auto shown =
        std::ranges::find_if(_levels, [height](const Level& level) { return height >= level.minHeight; });
    return static_cast<int>(shown - _levels.begin());
}

// Whichever renderer asks first after a change starts the fade; later calls find it under way.
const LodGroup::Shown& LodGroup::ShownIn(const View& view) const {
    const int level = LevelIn(view);
    // Taken before the level is updated: at -1 nothing has been shown yet, so the first level
    // appears without a fade.
    const bool fades = Quality::Current().lodCrossFade && _shown.level >= 0;
    if (level != _shown.level) {
        // A change during a fade drops the level that was still fading and fades the one just
        // left.
        _shown.fadingLevel = fades ? _shown.level : -1;
        _shown.fadeStart = Time::UnscaledNow();
        _shown.level = level;
    }
    // Also ends a running fade at once when cross-fading is turned off.
    if (!fades || Time::UnscaledNow() - _shown.fadeStart >= CrossFadeSeconds) _shown.fadingLevel = -1;
    return _shown;
}

bool LodGroup::Shows(int level, const View& view) const {
    const Shown& shown = ShownIn(view);
    return level == shown.level || level == shown.fadingLevel;
}

// A quarter of a second into the fade this gives 0.5. A level that is not shown gives 1 as well,
// so `Shows` has to be asked too.
float LodGroup::OpacityOf(int level, const View& view) const {
    const Shown& shown = ShownIn(view);
    if (level != shown.fadingLevel) return 1.0f;
    // Just short of opaque at first, so that it is drawn over the level that replaces it.
    return std::min(1.0f - (Time::UnscaledNow() - shown.fadeStart) / CrossFadeSeconds, MostFadeOpacity);
}

bool LodGroup::DrawsFarIn(const View& view) const {
    if (!_farForms) return false;
    if (_forcedLevel >= 0) return _forcedLevel > 0;
    const Quality::Settings& quality = Quality::Current();
    // A bias of 2 turns 5 pixels a metre into 10, which is not below a limit of 8, so the whole
    // forms stay.
    return view.PixelsPerMetre(GetTransform()->Position()) * quality.lodBias < quality.farFormsBelow;
}

void LodGroup::OnCreated() {
    for (size_t level = 0; level < _levels.size(); level++) {
        // Inactive objects are included so that a renderer enabled later already knows its level.
        for (const Ref<Renderer>& renderer : _levels[level].object->GetAllInChildren<Renderer>(Inactive::Include)) {
            renderer->JoinLodGroup(this, static_cast<int>(level));
        }
        // Its models' far forms are made with it rather than in the frame in which it first goes far off.
        if (!_farForms) continue;
        for (const Ref<Mesh>& mesh : _levels[level].object->GetAllInChildren<Mesh>(Inactive::Include)) {
            if (const std::shared_ptr<const Model> model = mesh->GetModel()) model->Far();
        }
    }
}

}  // namespace Engine
