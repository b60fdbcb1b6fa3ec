#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

class RepairingIco;
class Unit;

/// The sign over a halted unit: made under the unit's health bar on first show, at the offset of its inner rect.
class HaltIcon {
public:
    static void Describe(Engine::Fields<HaltIcon>& fields);

    /// Nothing without a template.
    void Show(const Engine::Ref<Unit>& unit, bool animate);
    void Hide(bool animate);

    const Engine::Ref<RepairingIco>& Ico() const { return _ico; }

    Engine::Ref<RepairingIco> icoTemplate;
    Engine::Vector3 rectOffset{-90, 90, 0};

private:
    Engine::Ref<RepairingIco> _ico;
};

}  // namespace GameCore
