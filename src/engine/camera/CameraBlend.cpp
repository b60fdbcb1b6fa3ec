/*
 * Works out how far a blend between two cameras has come, and picks the blend for a given pair of
 * them. An asset lists the pairs, and a pair it does not cover is left to the caller's default.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/content/Fields.h"
#include "engine/tween/Ease.h"

namespace Engine {

REGISTER_TYPE(CameraBlendSettings, DataAsset);

void CameraBlend::Describe(Fields<CameraBlend>& fields) {
    fields.Add("style", &CameraBlend::style).Add("time", &CameraBlend::time);
}

float CameraBlend::WeightAfter(float seconds) const {
    // Catches cuts and blends without a time, so the division below never meets a time of 0.
    if (seconds >= BlendTime()) return 1.0f;
    const float progress = seconds / time;
    switch (style) {
        case BlendStyle::EaseInOut: return Evaluate(Ease::InOutSine, progress);
        case BlendStyle::EaseIn: return Evaluate(Ease::InQuad, progress);
        case BlendStyle::EaseOut: return Evaluate(Ease::OutQuad, progress);
        default: return progress;
    }
}

void CameraBlendSettings::Entry::Describe(Fields<Entry>& fields) {
    fields.Inherit<CameraBlend>().Add("from", &Entry::from).Add("to", &Entry::to);
}

void CameraBlendSettings::Describe(Fields<CameraBlendSettings>& fields) {
    fields.Add("blends", &CameraBlendSettings::_blends);
}

// Order matters: an entry with neither name fits every pair and hides those after it, so
// particular pairs belong first.
std::optional<CameraBlend> CameraBlendSettings::Find(std::string_view from, std::string_view to) const {
    for (const Entry& entry : _blends) {
        if ((entry.from.empty() || entry.from == from) && (entry.to.empty() || entry.to == to)) return entry;
    }
    return std::nullopt;
}

}  // namespace Engine
