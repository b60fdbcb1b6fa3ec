#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "ui/elements/UIState.h"

namespace GameCore {

class Condition;
class Unit;

/// Beside a `Mission`: the mission's own part of the battle HUD.
class MissionUI : public Engine::Component {
public:
    virtual UIStatePtr GetState() const = 0;
};

/// The list of the mission's goals: its win conditions, then its lose conditions, those that are to be shown.
class MissionUI_WinConditions : public MissionUI {
public:
    UIStatePtr GetState() const override;

protected:
    void OnEnabled() override;
};

/// A health bar for each of its units, in order.
class MissionUI_UnitsHealth : public MissionUI {
public:
    static void Describe(Engine::Fields<MissionUI_UnitsHealth>& fields);

    UIStatePtr GetState() const override;

protected:
    void OnEnabled() override;

private:
    std::vector<Engine::Ref<Unit>> units;
};

}  // namespace GameCore
