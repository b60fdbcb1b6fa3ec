#include "engine/render/Renderer.h"

#include "engine/content/Fields.h"
#include "engine/render/Roster.h"
#include "engine/render/View.h"

namespace Engine {

REGISTER_TYPE(Renderer, Component);
REGISTER_TYPE(LodGroup, Component);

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

bool Renderer::IsShownIn(const View& view) const { return !_lodGroup || _lodGroup->LevelIn(view) == _lodLevel; }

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
    fields.Required("levels", &LodGroup::_levels).Add("size", &LodGroup::_size);
}

int LodGroup::LevelIn(const View& view) const {
    const float height = _size * view.PixelsPerMetre(GetTransform()->Position()) / view.size.y;
    const auto shown =
        std::ranges::find_if(_levels, [height](const Level& level) { return height >= level.minHeight; });
    return static_cast<int>(shown - _levels.begin());
}

void LodGroup::OnCreated() {
    for (size_t level = 0; level < _levels.size(); level++) {
        for (const Ref<Renderer>& renderer : _levels[level].object->GetAllInChildren<Renderer>(Inactive::Include)) {
            renderer->JoinLodGroup(this, static_cast<int>(level));
        }
    }
}

}  // namespace Engine
