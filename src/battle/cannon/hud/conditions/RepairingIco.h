#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

class DunmarTweener;

/// The wrench or stun sign that hangs under a unit's health bar while the unit is halted. Its tweener shows it
/// forwards and hides it backwards.
class RepairingIco : public Engine::Component {
public:
    static void Describe(Engine::Fields<RepairingIco>& fields);

    /// Without a tweener `onComplete` runs at once; not animated, the icon jumps and `onComplete` never runs.
    void Show(bool animate, std::function<void()> onComplete = {});
    void Hide(bool animate, std::function<void()> onComplete = {});

    /// Where the unit's logic places the icon.
    const Engine::Ref<Engine::RectTransform>& RepairIcoRect() const { return _repairingIcoRect; }

private:
    void Play(bool forwards, bool animate, std::function<void()> onComplete);

    Engine::Ref<DunmarTweener> tweener;
    Engine::Ref<Engine::RectTransform> _repairingIcoRect;
};

}  // namespace GameCore
