#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

class Unit;
class UITargetPointerHandler;

/// What registers a target's pointer with the scene layer's handler.
template <class T>
class ITargetPointerInstaller {
public:
    virtual ~ITargetPointerInstaller() = default;

    virtual void SetupTargetPointer(const Engine::Ref<T>& target) = 0;
};

/// Gives its unit a pointer. Whether it shows is decided when the unit registers: at its start and whenever it is
/// detected or lost.
class UnitPointerInstaller : public Engine::Component, public ITargetPointerInstaller<Unit> {
public:
    static void Describe(Engine::Fields<UnitPointerInstaller>& fields);

    void SetupTargetPointer(const Engine::Ref<Unit>& unit) override;

protected:
    void OnDestroyed() override;

private:
    bool _overrideHideInSight = false;
    bool _hideInSight = false;
    bool _hideAlways = false;  ///< with `overrideHideInSight`: never a pointer
    Engine::Ref<UITargetPointerHandler> _targetPointerHandler;
};

}  // namespace GameCore
