/*
 * Releases pooled bombs one after another from a coroutine, and can take back those still falling.
 * Bombardment starts DropStick, which calls DropBomb for each bomb and pauses after it. DropBomb
 * writes both the launcher's own list and the droppedBy map that all launchers share. Stop reads
 * the two together, so a bomb that another launcher has dropped since is left alone.
 */
#include "battle/cannon/bombing/BombLauncher.h"

#include <map>

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view BombName = "Bomb";

/// The launcher that last dropped each bomb. A pooled bomb that has landed may be falling from another one by now.
Static<std::map<Ref<Bomb>, Ref<BombLauncher>>> droppedBy;

}  // namespace

REGISTER_TYPE(BombLauncher, Component);

void BombLauncher::Describe(Fields<BombLauncher>& fields) {
    fields.Required("bombSpawnPoint", &BombLauncher::bombSpawnPoint)
        .Add("bombSpawnOffset", &BombLauncher::bombSpawnOffset)
        .Add("minLaunchInterval", &BombLauncher::minLaunchInterval)
        .Add("bombsCount", &BombLauncher::_bombsCount)
        .Add("explosionDamage", &BombLauncher::_explosionDamage)
        .Add("bombSpeedData", &BombLauncher::_bombSpeedData);
}

void BombLauncher::Set(std::optional<ExplosionDamageData> explosionDamage, int bombsCount,
                       std::optional<GameCore::BombSpeedData> bombSpeedData) {
    if (explosionDamage) _explosionDamage = std::move(*explosionDamage);
    if (bombsCount > 0) _bombsCount = bombsCount;
    if (bombSpeedData) _bombSpeedData = *bombSpeedData;
}

void BombLauncher::Bombardment(float interval) {
    if (InProcess) return;
    currentBombardment.Stop();
    currentBombardment = StartRoutine(DropStick(interval));
}

void BombLauncher::StopBombardment() {
    currentBombardment.Stop();
    // Stopping the routine cuts it off before its own last line, so the flag is cleared here too.
    // Left set, it would make Bombardment ignore later calls.
    InProcess = false;
}

Routine BombLauncher::DropStick(float interval) {
    interval = std::max(interval, minLaunchInterval);
    InProcess = true;
    for (int i = 0; i < _bombsCount; ++i) {
        Vector3 position = bombSpawnPoint->Position();
        // Offsets are used in turn: with 2 of them and 5 bombs, the bombs take 0, 1, 0, 1, 0. The
        // check also keeps the modulo from dividing by zero.
        if (!bombSpawnOffset.empty())
            position += GetTransform()->TransformDirection(bombSpawnOffset[i % bombSpawnOffset.size()]);
        DropBomb(position);
        // The pause also follows the last bomb: 3 bombs at 0.4 s fall at about 0, 0.4 and 0.8 s,
        // and InProcess clears at about 1.2 s.
        co_await Seconds(interval);
    }
    InProcess = false;
}

void BombLauncher::DropBomb(Vector3 position) {
    const auto bomb = Bomb::Pool->Get(Bomb::GetTemplate(BombName));
    bomb->GetTransform()->SetPose(position, bombSpawnPoint->Rotation());
    bomb->Launch(_explosionDamage.damage.Clone(), _explosionDamage.aoeDamage.Clone(), _explosionDamage.aoeRange,
                 _bombSpeedData);
    _bombs.push_back(bomb);
    (*droppedBy)[bomb] = this;
}

bool BombLauncher::Holds(const Ref<Bomb>& bomb) const {
    const auto dropper = droppedBy->find(bomb);
    return dropper != droppedBy->end() && dropper->second == Ref(this);
}

void BombLauncher::Stop() {
    StopBombardment();
    for (const auto& bomb : _bombs) {
        if (!bomb || !Holds(bomb)) continue;
        // A bomb dropped twice by this launcher is in _bombs twice. Erasing it here makes the
        // second entry fail Holds, so it is not returned twice.
        droppedBy->erase(bomb);
        // An inactive bomb has already landed and gone back to the pool from its own contact
        // handler.
        if (!bomb->IsActiveAndEnabled()) continue;
        bomb->RigidBody()->SetVelocity(Zero);
        bomb->GetObject()->SetActive(false);
        Bomb::Pool->Return(bomb);
    }
    _bombs.clear();
}

}  // namespace GameCore
