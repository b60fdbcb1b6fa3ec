#pragma once

#include "battle/ai/fight_targets/FightTargetDetector.h"
#include "engine/content/Enum.h"
#include "engine/core/Color.h"
#include "engine/scene/Layers.h"

namespace Template::FightTargets {

/// A visibility feature that keeps its own answer for each target it was given, and tests them all again on a
/// schedule; each change goes out as one event.
class FightTargetVisibility_PeriodicBase : public FightTargetDetector::VisibilityFeature {
public:
    enum class UpdateMode { Update = 0, Period = 1, OnDemand = 2 };

    static void Describe(Engine::Fields<FightTargetVisibility_PeriodicBase>& fields);

    /// Throw `std::invalid_argument` for a target it holds already.
    void Set(const TargetList& detectedTargets) override;
    bool OnTargetDetected(const TargetRef& target) override;
    void OnTargetLost(const TargetRef& target) override;
    /// Throws `std::out_of_range` for a target it does not hold.
    bool IsVisible(const TargetRef& target) override { return _targetsVisibility.At(target); }

    /// Tests every target again. A handler of a change may take targets away in the middle of it.
    virtual void UpdateImpl();

    const TargetMap<bool>& TargetsVisibility() const { return _targetsVisibility; }

protected:
    virtual bool CheckIsVisible(const TargetRef& target) = 0;

    void OnEnabled() override;
    /// Lines to its targets: in `color` where they are seen, red where not.
    void DrawTargetLines(Engine::Color color) const;

private:
    Engine::Routine UpdateRoutine();

    UpdateMode _updateMode = UpdateMode::Period;
    float _updatePeriodSec = 1;  ///< s
    TargetMap<bool> _targetsVisibility;
};
ENUM_NAMES(FightTargetVisibility_PeriodicBase::UpdateMode, Update, Period, OnDemand);

/// Sees what is within its range of it, the range itself included.
class FightTargetVisibility_Distance : public FightTargetVisibility_PeriodicBase {
public:
    static void Describe(Engine::Fields<FightTargetVisibility_Distance>& fields);

    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

protected:
    bool CheckIsVisible(const TargetRef& target) override { return CheckDistance(target->GetTransform()); }
    bool CheckDistance(const Engine::Ref<Engine::Transform>& transform) const;
    void OnLateFrame() override;

private:
    bool _enable2DMode = false;  ///< over x and y only
    float _range = 20;           ///< m
    bool _drawGizmos = false;
    Engine::Color _gizmoColor{0, 1, 0, 1};
};

/// Sees what lies within half its cone's angle of where its source looks; the angle may narrow with distance.
class FightTargetVisibility_FOV : public FightTargetVisibility_PeriodicBase {
public:
    /// A band: targets nearer than `MaxDistance` are seen within `Fov`, unless a nearer band holds them.
    struct DistanceAndFov {
        static void Describe(Engine::Fields<DistanceAndFov>& fields);

        float MaxDistance = 3;  ///< m
        float Fov = 200;        ///< degrees, the whole cone
    };

    static void Describe(Engine::Fields<FightTargetVisibility_FOV>& fields);

    Engine::Ref<Engine::Transform> FovConeSource() const { return _fovConeSource ? _fovConeSource : GetTransform(); }
    float FovConeAngle() const { return _fovConeAngle; }
    void SetFovConeAngle(float degrees) { _fovConeAngle = degrees; }
    /// Held by the list, so that a band keeps its identity while others come and go.
    const std::vector<std::shared_ptr<DistanceAndFov>>& FovByDistance() const { return _fovByDistance; }
    std::vector<std::shared_ptr<DistanceAndFov>>& FovByDistance() { return _fovByDistance; }

    /// Throws `std::logic_error` with bands switched on and none set.
    bool IsLookingAt(const TargetRef& target) const { return IsLookingAt(target->GetTransform()); }
    bool IsLookingAt(const Engine::Ref<Engine::Transform>& target) const;

    bool UseCustomFovByDistance = false;

protected:
    bool CheckIsVisible(const TargetRef& target) override { return IsLookingAt(target); }
    void OnLateFrame() override;

private:
    float BandedAngle(const Engine::Ref<Engine::Transform>& target) const;

    Engine::Ref<Engine::Transform> _fovConeSource;
    float _fovConeAngle = 20;  ///< degrees, the whole cone
    std::vector<std::shared_ptr<DistanceAndFov>> _fovByDistance;
    bool _drawGizmos = false;
    Engine::Color _gizmoColor{0, 0, 1, 1};
};

/// Sees what no obstacle hides: the last half metre before the target is not tested.
class FightTargetVisibility_Raycast : public FightTargetVisibility_PeriodicBase {
public:
    static void Describe(Engine::Fields<FightTargetVisibility_Raycast>& fields);

    Engine::Ref<Engine::Transform> RaycastFrom() const { return _raycastFrom ? _raycastFrom : GetTransform(); }
    bool HaveLineOfSight(const TargetRef& target) const;

protected:
    bool CheckIsVisible(const TargetRef& target) override { return HaveLineOfSight(target); }

private:
    Engine::Ref<Engine::Transform> _raycastFrom;
    Engine::LayerMask _obstaclesLayerMask{0};
    bool _drawGizmos = false;
    Engine::Color _gizmoColor{0, 1, 0, 1};
};

/// The seven parts of a body that a line of sight may reach, in the order they are tested.
class IHumanoidBodyparts {
public:
    virtual ~IHumanoidBodyparts() = default;

    virtual Engine::Ref<Engine::Transform> Head() const = 0;
    virtual Engine::Ref<Engine::Transform> LeftHand() const = 0;
    virtual Engine::Ref<Engine::Transform> RightHand() const = 0;
    virtual Engine::Ref<Engine::Transform> UpperChest() const = 0;
    virtual Engine::Ref<Engine::Transform> LowerChest() const = 0;
    virtual Engine::Ref<Engine::Transform> LeftLeg() const = 0;
    virtual Engine::Ref<Engine::Transform> RightLeg() const = 0;
};

/// Sees a body when more of its parts are in clear sight than its distance band asks for; a target without a body
/// falls back to one line to its origin.
class FightTargetVisibility_Humanoid : public FightTargetVisibility_PeriodicBase {
public:
    struct DistanceAndHits {
        static void Describe(Engine::Fields<DistanceAndHits>& fields);

        float MaxDistance = 0;  ///< m
        int BodypartHitsRequired = 0;
    };

    /// A target with a body.
    class IFightTargetHumanoid : public IFightTarget {
    public:
        virtual Engine::Ref<IHumanoidBodyparts> Bodyparts() const = 0;
    };
    using IHumanoidBodyparts = ::Template::FightTargets::IHumanoidBodyparts;

    static void Describe(Engine::Fields<FightTargetVisibility_Humanoid>& fields);

    Engine::Ref<Engine::Transform> RaycastFrom() const { return _raycastFrom ? _raycastFrom : GetTransform(); }
    Engine::LayerMask ObstaclesLayerMask() const { return _obstaclesLayerMask; }
    void SetObstaclesLayerMask(Engine::LayerMask mask) { _obstaclesLayerMask = mask; }

    bool HaveLineOfSight(const TargetRef& target) const;

protected:
    bool CheckIsVisible(const TargetRef& target) override { return HaveLineOfSight(target); }
    void OnLateFrame() override;

private:
    bool ClearLineTo(const Engine::Ref<Engine::Transform>& to) const;

    Engine::Ref<Engine::Transform> _raycastFrom;
    std::vector<DistanceAndHits> _distanceAndHits{{13, 2}, {20, 3}};
    Engine::LayerMask _obstaclesLayerMask{0};
    bool _drawGizmos = false;
    bool _drawDistance = false;
    Engine::Color _gizmoColor{0, 1, 0, 1};
};

/// The body of a humanoid target, part by part.
class HumanoidBodyparts : public Engine::Component, public IHumanoidBodyparts {
public:
    static void Describe(Engine::Fields<HumanoidBodyparts>& fields);

    Engine::Ref<Engine::Transform> Head() const override { return _head; }
    Engine::Ref<Engine::Transform> LeftHand() const override { return _leftHand; }
    Engine::Ref<Engine::Transform> RightHand() const override { return _rightHand; }
    Engine::Ref<Engine::Transform> UpperChest() const override { return _upperChest; }
    Engine::Ref<Engine::Transform> LowerChest() const override { return _lowerChest; }
    Engine::Ref<Engine::Transform> LeftLeg() const override { return _leftLeg; }
    Engine::Ref<Engine::Transform> RightLeg() const override { return _rightLeg; }

private:
    Engine::Ref<Engine::Transform> _head;
    Engine::Ref<Engine::Transform> _leftHand;
    Engine::Ref<Engine::Transform> _rightHand;
    Engine::Ref<Engine::Transform> _upperChest;
    Engine::Ref<Engine::Transform> _lowerChest;
    Engine::Ref<Engine::Transform> _leftLeg;
    Engine::Ref<Engine::Transform> _rightLeg;
};

/// Sees the targets that its owner's side regards as enemies; all of them without an owner. It tests afresh each
/// time it is asked, and never tells of a change.
class FightTargetVisibility_IsEnemy : public FightTargetDetector::VisibilityFeature {
public:
    static void Describe(Engine::Fields<FightTargetVisibility_IsEnemy>& fields);

    void Set(const TargetList&) override {}
    bool OnTargetDetected(const TargetRef& target) override { return IsVisible(target); }
    void OnTargetLost(const TargetRef&) override {}
    bool IsVisible(const TargetRef& target) override;

private:
    const IHaveTeam* TeamOwner();

    Engine::Ref<Engine::SceneObject> _owner;
    Engine::Ref<IHaveTeam> _teamOwner;
};

}  // namespace Template::FightTargets
