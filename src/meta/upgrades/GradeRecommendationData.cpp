/*
 * Binds the columns of a mission's recommended stats to their fields and offers those stats by
 * type. `Parameters` gathers them into a map, and `GetParameterValue` builds that map anew for
 * each lookup, so changed fields show at once.
 */
#include "meta/upgrades/GradeRecommendationData.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

void GradeRecommendationData::Describe(Fields<GradeRecommendationData>& fields) {
    fields.Required("id", &GradeRecommendationData::id)
        .Required("missionMode", &GradeRecommendationData::missionMode)
        .Required("campaign", &GradeRecommendationData::campaign)
        .Required("damage", &GradeRecommendationData::damage)
        .Add("range", &GradeRecommendationData::range)
        .Required("reloadSpeed", &GradeRecommendationData::reloadSpeed)
        .Add("ammunition", &GradeRecommendationData::ammunition)
        .Add("critDamage", &GradeRecommendationData::critDamage)
        .Add("critChance", &GradeRecommendationData::critChance)
        .Required("armor", &GradeRecommendationData::armor)
        .Required("penetration", &GradeRecommendationData::penetration)
        .Add("accuracy", &GradeRecommendationData::accuracy);
}

ParameterValues GradeRecommendationData::Parameters() const {
    using enum ParameterType;
    // Stats set to 0 get an entry as well, so a mission that asks nothing of a stat still counts
    // as knowing it. A new stat needs an entry here, or its lookup ends in the error below.
    return {{Damage, damage},         {Range, range},           {Ammunition, ammunition}, {ReloadSpeed, reloadSpeed},
            {CritDamage, critDamage}, {CritChance, critChance}, {Armor, armor},           {Penetration, penetration},
            {Accuracy, accuracy}};
}

float GradeRecommendationData::GetParameterValue(ParameterType type) const {
    const ParameterValues parameters = Parameters();
    // Tests for the entry, not the value: a recommendation of 0 is returned without an error, and
    // only a type absent from the map is logged before the fallback of `ValueOr` is returned.
    if (!parameters.contains(type)) Log::Error("ParameterType: {0} is not implemented in GradeRecomendationData", type);
    return parameters.ValueOr(type);
}

}  // namespace GameCore
