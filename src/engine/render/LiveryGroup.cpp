#include "engine/content/Fields.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

/// Paints all the meshes in and below its object in one livery.
class LiveryGroup : public Component {
public:
    static void Describe(Fields<LiveryGroup>& fields) { fields.Required("livery", &LiveryGroup::_livery); }

private:
    void OnCreated() override {
        for (const auto& mesh : GetAllInChildren<Mesh>(Inactive::Include)) mesh->SetLivery(_livery.name);
    }

    Livery _livery;
};

REGISTER_TYPE(LiveryGroup, Component);

}  // namespace
}  // namespace Engine
