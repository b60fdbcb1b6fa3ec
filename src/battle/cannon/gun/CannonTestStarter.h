#pragma once

#include "engine/scene/Component.h"
#include "meta/upgrades/CannonData.h"

namespace GameCore {

class CannonBase;

/// Puts a gun that no mission carries into a test scene: made from its template and a catalogue row written beside it,
/// on the object tagged "CannonPosition", with its HUD on the main layer.
class CannonTestStarter : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonTestStarter>& fields);

    /// None until the scene has started.
    const Engine::Ref<CannonBase>& Cannon() const { return _instance; }

protected:
    void OnStarted() override;

private:
    void ShowHUD();

    Engine::Ref<CannonBase> _cannon;  ///< the template
    CannonData _cannonData;
    Engine::Ref<CannonBase> _instance;
};

}  // namespace GameCore
