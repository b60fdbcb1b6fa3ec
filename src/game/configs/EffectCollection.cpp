/*
 * Hands out effect templates: those that fly a resource to the header by resource type, and the
 * battle's effects by key. The templates are bound from content by the `Describe` functions, and
 * the lookups only return references to them.
 */
#include "game/configs/EffectCollection.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace GameCore {

using namespace Engine;

void FlyingResources::Describe(Fields<FlyingResources>& fields) {
    fields.Add("coin", &FlyingResources::coin)
        .Add("gold", &FlyingResources::gold)
        .Add("energy", &FlyingResources::energy)
        .Add("exp", &FlyingResources::exp);
}

Ref<SceneObject> FlyingResources::Get(ResourceType type) const {
    switch (type) {
        case ResourceType::HardCurrency: return gold;
        case ResourceType::EnergyCurrency: return energy;
        case ResourceType::PlayerEXP: return exp;
        // Soft currency has no case of its own and lands here, as does every other type not listed
        // above.
        default: return coin;
    }
}

REGISTER_TYPE(EffectCollection, DataAsset);

void EffectCollection::Describe(Fields<EffectCollection>& fields) {
    fields.Add("effects", &EffectCollection::_effects).Add("FlyingResources", &EffectCollection::FlyingResources);
}

std::vector<Ref<SceneObject>> EffectCollection::GetEffects() const {
    std::vector<Ref<SceneObject>> templates;
    // The map is ordered, so the templates come out sorted by key, without the keys.
    for (const auto& [key, effect] : _effects) templates.push_back(effect);
    return templates;
}

Ref<SceneObject> EffectCollection::GetEffect(const std::string& key) const {
    // Tested apart from the search so that the log tells a missing key from an unknown one.
    if (key.empty()) {
        Log::Error("key parameter is null or empty");
        return nullptr;
    }
    if (const auto entry = _effects.find(key); entry != _effects.end()) return entry->second;
    Log::Error("Effect collection does not contain VFX for key {}", key);
    return nullptr;
}

}  // namespace GameCore
