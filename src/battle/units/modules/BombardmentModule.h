#pragma once

#include "battle/units/modules/AlarmModule.h"

namespace GameCore {

class BombardmentSpawner;

namespace UnitModules {

/// A spotter's radio: when its alarm goes off while its unit lives, bombers fly over the player's gun.
class BombardmentModule : public AlarmModule {
public:
    static void Describe(Engine::Fields<BombardmentModule>& fields);

protected:
    void Alarm() override;

private:
    Engine::Ref<BombardmentSpawner> Bombardment();

    Engine::Ref<BombardmentSpawner> _bombardment;  ///< on the same object
};

}  // namespace UnitModules
}  // namespace GameCore
