/*
 * Restyles a shell's trails once it has ricocheted and wipes them on request. The pairs come from
 * content; each ties a trail to the look it takes on, and `ApplyRicochetParams` copies that look
 * over the trail's own settings without keeping the old ones.
 */
#include "battle/cannon/bullets/BulletTrail.h"

#include "engine/content/Fields.h"
#include "engine/render/effects/Ribbons.h"

namespace GameCore {

using namespace Engine;

void RicochetTrailData::Describe(Fields<RicochetTrailData>& fields) {
    fields.Add("overrideRicochetData", &RicochetTrailData::overrideRicochetData)
        .Add("time", &RicochetTrailData::time)
        .Add("colorGradient", &RicochetTrailData::colorGradient)
        .Add("widthCurve", &RicochetTrailData::widthCurve);
}

void TrailPair::Describe(Fields<TrailPair>& fields) {
    fields.Add("key", &TrailPair::key).Add("value", &TrailPair::value);
}

void TrailPair::Apply() const {
    // A pair without a trail, or with its override switched off, leaves the trail with the look it
    // already has.
    if (!key || !value.overrideRicochetData) return;
    key->time = value.time;
    key->widthCurve = value.widthCurve;
    key->colorGradient = value.colorGradient;
}

REGISTER_TYPE(BulletTrail, Component);

void BulletTrail::Describe(Fields<BulletTrail>& fields) { fields.Add("trails", &BulletTrail::_trails); }

void BulletTrail::Clear() {
    for (const TrailPair& pair : _trails) {
        if (pair.key) pair.key->Clear();
    }
}

void BulletTrail::ApplyRicochetParams() {
    for (const TrailPair& pair : _trails) pair.Apply();
}

}  // namespace GameCore
