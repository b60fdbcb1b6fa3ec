#pragma once

#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"

namespace GameCore {

class Target;

/// Gives a practice-range target its pointer while it is up and out of sight.
class TargetPointerInstaller : public Engine::Component, public ITargetPointerInstaller<Target> {
public:
    static void Describe(Engine::Fields<TargetPointerInstaller>& fields);

    void SetupTargetPointer(const Engine::Ref<Target>& target) override;

protected:
    void OnDestroyed() override;

private:
    Engine::Color pointerColor = Engine::Color::White;
    Engine::Sprite pointerCustomIcon;
    Engine::Ref<UITargetPointerHandler> _targetPointerHandler;
};

}  // namespace GameCore
