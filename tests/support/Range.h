#pragma once

#include "battle/units/Unit.h"
#include "support/World.h"

namespace Testing {

/// A world with level ground at y = 0 and the battle's pools, in which real shells are fired at real templates.
///
///     Range range;
///     auto tank = range.Place("units/tank", {.hp = 100, .armor = 30});
///     range.Shoot(tank, "Hull", {.damage = 40, .penetration = 30});
class Range : public World {
public:
    /// What a mission would give a unit, and where it stands.
    struct Stats {
        int hp = 100;
        int armor = 0;
        int damage = 0;
        int plateHp = 0;
        Engine::Vector3 at;
        std::string with;  ///< overrides, as in a scene: "Unit: {team: {id: 1}}"
    };

    /// A shell with no random spread and no critical chance.
    struct Shot {
        int damage = 40;
        int penetration = 1000;
        bool byPlayer = true;
        bool mayRicochet = false;
        GameCore::DamageArmorType weapon = GameCore::DamageArmorType::Default;
    };

    explicit Range(std::uint64_t seed = 1);

    /// Any object, written as in a scene.
    Engine::Ref<Engine::SceneObject> Place(std::string_view yaml) { return World::Place(yaml); }

    /// Places a unit's template, hands it its stats and runs its first frame.
    Engine::Ref<GameCore::Unit> Place(std::string_view templatePath, const Stats& stats);

    /// Fires at the collider on the target's descendant of that name (or on the target itself, for an empty name) from
    /// a side on which nothing hides it, and runs until the shell has landed. Gives the shell's record.
    GameCore::DamagePtr Shoot(const Engine::Ref<Engine::SceneMember>& target, std::string_view part, const Shot& shot);

    /// The same along any line.
    GameCore::DamagePtr Shoot(Engine::Vector3 from, Engine::Vector3 at, const Shot& shot);

    /// Sets off a blast with the same damage all over its radius, and a push of `force` N s.
    void Explode(Engine::Vector3 at, float radius, int damage, bool byPlayer = true, int force = 0);
};

/// The nearest descendant of that name or path, active or not. Throws if there is none.
Engine::Ref<Engine::SceneObject> PartOf(const Engine::Ref<Engine::SceneMember>& whole, std::string_view name);

}  // namespace Testing
