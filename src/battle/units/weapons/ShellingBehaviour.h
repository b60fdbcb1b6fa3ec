#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace GameCore {

/// How enemies shoot at the unit that carries it: their first shots miss, and later ones by a chance of its own.
class ShellingBehaviour : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShellingBehaviour>& fields);

    /// Whether the next shot must miss.
    bool IsMiss() const { return CurrentShots < missCount; }
    /// %
    int MissChance() const { return IsMiss() ? 100 : _missChance; }

    /// The shooter calls it for each shot.
    void CountShots();

    int CurrentShots = 0;

protected:
    void OnCreated() override { UpdateColliders(); }

private:
    void UpdateColliders();

    int missCount = 0;
    int _missChance = 0;                                    ///< %, after those shots
    std::vector<Engine::Ref<Engine::Collider>> _colliders;  ///< off while shots must miss
};

}  // namespace GameCore
