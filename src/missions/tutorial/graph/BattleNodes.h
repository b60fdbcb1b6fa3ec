#pragma once

#include "battle/cannon/environment/SunlightEffect.h"
#include "battle/cannon/gun/CannonCamera.h"
#include "engine/content/Enum.h"
#include "missions/tutorial/graph/TutorialEffects.h"
#include "missions/tutorial/graph/TutorialGraph.h"

namespace GameCore {

class Unit;

/// Switches the gun's camera to its normal or zoomed view.
class SetCannonViewNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<SetCannonViewNode>& fields);

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

private:
    CannonViewType viewType = CannonViewType::Normal;
    bool isAnimated = false;
};

/// Stops, slows or restarts the game time.
class SetTimeScaleNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<SetTimeScaleNode>& fields);

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

private:
    float fTimeScale = 1;
};

/// Shows only some of the gun's controls, and hides the pause button for the rest of the battle.
class SetUICannonNode : public TutorialNodeBase {
public:
    enum class UICannonState { All, Nothing, Joystick, Zoom, FireButton, SteeringHorizontal, SteeringVertical, Wheels };

    static void Describe(Engine::Fields<SetUICannonNode>& fields);

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

    static void SetCannonState(UICannonState state);

private:
    UICannonState uiState = UICannonState::All;
};

ENUM_NAMES(SetUICannonNode::UICannonState, All, Nothing, Joystick, Zoom, FireButton, SteeringHorizontal,
           SteeringVertical, Wheels);

/// Shows or hides the aiming arc and its dot.
class TrajectoryLineNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<TrajectoryLineNode>& fields);

    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

private:
    bool isShowLine = true;
};

/// Waits real seconds, also while the game time stands.
class WaitForTimeNode : public TutorialNodeBase {
public:
    static void Describe(Engine::Fields<WaitForTimeNode>& fields);

    bool IsNotInstantCompletion() override { return true; }
    bool MayWait() const override { return true; }
    void Entry() override;
    void Exit() override;

private:
    static Engine::Routine Wait(Engine::Ref<WaitForTimeNode> node, float seconds);

    float fTime = 1;  ///< real s
};

/// Marks a unit, found by its name, with a world effect of the producer's pool; a unit of that name that is enabled
/// later is marked when it comes.
template <class Effect>
class UnitEffectNode : public TutorialNodeBase {
public:
    bool IsNotInstantCompletion() override { return HasTrigger(); }
    void Entry() override;
    void Exit() override { ReleaseGoNextAction(); }

    void SetupEffect(const Engine::Ref<Unit>& unit);
    void AwaitTargetUnit(const Engine::Ref<Unit>& unit);

protected:
    virtual const char* EffectKey() const = 0;
    /// The enabled unit of its name, if any.
    Engine::Ref<Unit> TargetUnit() const;
    /// The producer's effect of this node's key, taken from the tutorials' templates into its pool where it is not
    /// there yet; none without a template.
    Engine::Ref<Effect> PooledEffect(TutorialProducer& producer) const;

    std::string tankName;
    typename Effect::EffectSettings effectSettings;
};

class SunlightEffectNode : public UnitEffectNode<SunlightEffect> {
public:
    static void Describe(Engine::Fields<SunlightEffectNode>& fields);

    /// Shows the beam on its unit, where that is in the scene, as its entry will, but with no end to call: the
    /// producer's own for its entry to find. Returns the beam shown, or none.
    Engine::Ref<SunlightEffect> ShowAhead(TutorialProducer& producer) const;

private:
    const char* EffectKey() const override { return "SunlightEffect"; }
};

class TrianglePointerNode final : public UnitEffectNode<TrianglePointerEffect> {
public:
    static void Describe(Engine::Fields<TrianglePointerNode>& fields);

private:
    const char* EffectKey() const override { return "TrianglePointerEffect"; }
};

}  // namespace GameCore
