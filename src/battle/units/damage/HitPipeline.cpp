// How a projectile's touch becomes damage to a `Unit`. Explosions do not come this way.

#include "battle/cannon/bullets/Ricochet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/damage/Hits.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/storage/Preferences.h"
#include "game/GameTagsAndLayers.h"
#include "game/configs/CombatConfigs.h"
#include "game/profile/SavedRecord.h"
#include "missions/tutorial/InfoTutorial.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

namespace {

// The key holds the enumerator's name, so renaming one loses the count saved under it.
std::string AttemptsKey(ArmorType armorType) { return "RicochetAttempt_" + EnumName(armorType); }

/// Once per installation, the first armoured hit after the card on penetration stays in the armour, to show it.
constexpr std::string_view FirstDidnotBreakThroughHitKey = "FirstDidnotBreakThroughHit";

// Without a tutorial manager or a card this is false, which puts off the staged hit in
// PenetrationHandler.
bool HasSeenPenetrationCard() {
    const auto manager = InfoTutorialManager::Instance();
    const auto card = manager ? manager->GetTutorial("Penetration") : nullptr;
    return card && card->HasSave();
}

Vector3 ProjectileDirection(const Contact& contact) { return contact.object->GetTransform()->Forward(); }

void LogRicochetRoll(ArmorType armorType, bool isRicochet, float chance, int attempts) {
    const std::string odds = fmt::format(" Chance: {0}, Attempt: {1}", chance, attempts);
    Log::Info("{}{}", fmt::format("Type: {0}, Ricochet: {1},", armorType, isRicochet), odds);
}

// Zones may overwrite Multiplier, so a stopped hit must not reach them: a zone factor of 2 would
// replace the 0 and bring its damage back.
void ZoneHandler(const DamagePtr& damage, const Ref<DamageZone>& zone) {
    if (zone && !damage->IsRicochet && !damage->IsDidNotBreakThrough) zone->Effect(damage);
}

}  // namespace

int Unit::RicochetAttempts(ArmorType armorType) { return SavedRecord::ReadCount(AttemptsKey(armorType)); }

// A hit that passes the filters ends in either TakeDamage or OnDamageFailed, not both.
void Unit::OnContact(const Contact& contact) {
    if (IsDead()) return;
    const DamagePtr damage = Hits::CarriedBy(contact.collider);
    if (!damage || damage->DamageDealer == this) return;
    if (contact.ownCollider->GetObject()->HasTag(GameTagsAndLayers::IGNORE_DAMAGE)) return;

    const bool isFriendlyFire = damage->IsPlayer && IsPlayersFriend();
    // Set before CalculateDamage because a zone such as DamageZoneBlendShape already reads
    // TotalDamage in its Effect.
    if (isFriendlyFire) damage->FriendlyFireMultiplier = ConfigsProvider::GetConfig<FriendlyFireConfig>()->Multiplier();

    const auto zone = contact.ownCollider->Get<DamageZone>();
    CalculateDamage(damage, contact, zone);
    // Damage that truncates to 0 counts as failed too, even if the shell got through.
    if (damage->TotalDamage() != 0) {
        TakeDamage(damage);
    } else {
        OnDamageFailed->Raise(this, damage, zone);
    }

    const auto track = zone.As<DamageZoneTrack>();
    // Asks IsDead again, since TakeDamage may just have killed the unit. This is raised for hits
    // of any side, while DamageZoneTrack::Effect heeds only the player's.
    if (track && !IsDead() && !damage->IsDidNotBreakThrough) OnTrackHit->Raise(this, damage, track);
    if (isFriendlyFire) OnFriendlyFire->Raise(this, damage);
}

// Fills in the record from armor to zone. The zone comes last because it depends on the flags and
// multiplier the two handlers leave.
void Unit::CalculateDamage(const DamagePtr& damage, const Contact& contact, const Ref<DamageZone>& zone) {
    const auto armorTable = ConfigsProvider::GetConfig<ArmorConfig>();
    damage->ArmorMultiplier = armorTable->GetValueMultiplier(damage->CurrentDamageArmorType(), _armorType);
    // Flight along the normal gives 90, flight straight against it -90, and a graze 0.
    damage->HitAngle = 90 - Angle(contact.normal, ProjectileDirection(contact));
    // The record keeps its own copy of the contact, as it may outlive this call.
    damage->LastCollision = std::make_shared<Contact>(contact);

    // A collider without a zone counts as armoured. Shots that are not the player's skip both
    // checks and can neither glance off nor get stuck here.
    if (damage->IsPlayer && !(zone && zone->IsUnarmored())) {
        RicochetHandler(contact, *damage);
        PenetrationHandler(*damage);
    }
    ZoneHandler(damage, zone);
}

// Rolls against a chance that takes in how many rolls in a row have failed for this armor type.
// The count is shared by all units of that type and saved in the preferences.
void Unit::RicochetHandler(const Contact& contact, DamageData& damage) const {
    if (damage.IsRicochet || damage.CannotBeRicocheted) return;

    const int attempts = RicochetAttempts(_armorType);
    const float chance =
        RicochetChanceConfig::Instance()->TotalChance(_armorType, attempts, damage.RicochetReduceChance);
    // A chance of 30 wins on draws below 30; a chance of 0 never wins.
    const bool isRicochet = chance > Random::Range(0.0f, 100.0f);
    if (Debug->ShowRicochetLogs) LogRicochetRoll(_armorType, isRicochet, chance, attempts);
    // Saved before the early return so that failed rolls count too: 3 becomes 4, and a ricochet
    // sets it back to 0. At MaxCount it stops growing.
    Preferences::SetInt(AttemptsKey(_armorType),
                        isRicochet ? 0 : (attempts < SavedRecord::MaxCount ? attempts + 1 : attempts));
    if (!isRicochet) return;

    damage.IsRicochet = true;
    damage.Multiplier = 0;
    Ricochet::Play(contact);
    Effects::ShowEffect("Ricochet", contact.point, LookRotation(ProjectileDirection(contact), -contact.normal));
}

void Unit::PenetrationHandler(DamageData& damage) const {
    if (damage.IgnoreArmor) return;
    // After a ricochet Multiplier is 0, so such a shot does not use up the staged hit. The key is
    // saved as soon as the hit is staged, which keeps it from happening twice.
    if (damage.Multiplier > 0 && _fullArmor >= 1 && !Preferences::HasKey(FirstDidnotBreakThroughHitKey) &&
        HasSeenPenetrationCard()) {
        Preferences::SetInt(FirstDidnotBreakThroughHitKey, 1);
        damage.IsDidNotBreakThrough = true;
        damage.Multiplier = 0;
        return;
    }
    // Penetration equal to the armor gets through: 80 beats 80, 79.5 does not.
    if (damage.TotalPenetration() < static_cast<float>(_fullArmor)) {
        damage.IsDidNotBreakThrough = true;
        damage.Multiplier = 0;
    }
}

}  // namespace GameCore
