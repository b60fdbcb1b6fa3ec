/*
 * Loads the physics settings on first use and turns their layer names into masks.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Static.h"

namespace Engine {

REGISTER_TYPE(PhysicsSettings, DataAsset);

void PhysicsSettings::Describe(Fields<PhysicsSettings>& fields) {
    fields.Add("gravity", &PhysicsSettings::_gravity).Add("passesThrough", &PhysicsSettings::_passesThrough);
}

const PhysicsSettings& PhysicsSettings::Current() {
    static Static<Ref<PhysicsSettings>> settings;
    if (!*settings) *settings = Resources::Load<PhysicsSettings>("physics");
    return **settings;
}

void PhysicsSettings::OnLoaded() {
    for (const auto& [name, others] : _passesThrough.Entries()) {
        const int layer = Layers::Read(name);
        const LayerMask ignored = LayerMask::FromContent(others);
        // Both sides are written: if layer 3 names layer 5, mask 3 gains bit 5 and mask 5 gains
        // bit 3. Stating a pair once is therefore enough, and stating it twice changes nothing.
        _ignored[layer] |= ignored;
        for (int other = 0; other < Layers::Count; ++other) {
            if (ignored.Contains(other)) _ignored[other] |= LayerMask::Of(layer);
        }
    }
}

}  // namespace Engine
