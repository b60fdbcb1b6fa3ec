#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "battle/cannon/records/CannonStats.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace GameCore {

/// The aiming part of a gun: turns its base and tilts its barrel within their limits, and plays the recoil.
///
/// Angles are in degrees. The traverse grows to the right and the elevation upwards.
class CannonRotation : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonRotation>& fields);

    /// Snaps the gun to its default position and accepts input. `recoilData` and `zoom` may be none.
    void Initialize(std::shared_ptr<const CannonRotationData> rotationData,
                    std::shared_ptr<const CannonRecoilData> recoilData, std::function<float()> distance,
                    std::function<bool()> zoom);

    /// `target` is (elevation, traverse). Input is ignored until an animated turn has arrived; the call itself is
    /// ignored while a recoil blocks the controls.
    void RotateTo(Engine::Vector2 target, bool immediately);
    void SetRotationToDefault() { RotateTo(DefaultPos(), true); }
    void RotateToDefault() { RotateTo(DefaultPos(), false); }

    /// The elevation and traverse that point the barrel at a spot of the world, whatever the limits.
    Engine::Vector2 AnglesTo(Engine::Vector3 point) const;

    /// The stick, -1 to 1, once a frame.
    void HorizontalMovement(float dir);
    void VerticalMovement(float dir);

    /// A turn of a steering wheel, which the next call for the stick shows. True if the axis is locked or input is
    /// ignored.
    bool HorizontalMovementBySteeringWheelAngle(float deltaAngle);
    bool VerticalMovementBySteeringWheelAngle(float deltaAngle);

    /// Eases the gun towards its aim, for an owner that does not call for the stick.
    void UpdateRotation();

    /// Kicks the gun, which then settles slightly off its aim.
    void PlayRecoil();

    /// Where it is aimed, whatever a recoil shows.
    float Traverse() const { return _aim.traverse; }
    float Elevation() const { return _aim.elevation; }

    /// Degrees a second in the current view, at least 1.
    float TurnSpeed() const;
    float TiltSpeed() const;

    float MaxLeftAngle() const { return OverrideMaxLeftAngle.value_or(RotationData->maxLeftAngle); }
    float MaxRightAngle() const { return OverrideMaxRightAngle.value_or(RotationData->maxRightAngle); }
    float MaxTopAngle() const { return RotationData->maxTopAngle; }
    /// The lowest elevation: negative below the horizontal.
    float MaxBottomAngle() const { return RotationData->maxBottomAngle; }
    Engine::Vector2 DefaultPos() const { return RotationData->defaultPos; }
    bool HorizontalAngleLimit() const { return RotationData->horizontalAngleLimit; }
    bool VerticalAngleLimit() const { return RotationData->verticalAngleLimit; }

    /// The recoil record's values, the four maxima after its stability modifiers; only with a record.
    bool BlockControlsWhileRecoiling() const { return RecoilData->blockControlsWhileRecoiling; }
    float RecoilOffsetAngle() const { return RecoilData->recoilOffsetAngle; }
    float RecoilDuration() const { return RecoilData->recoilDuration; }
    const Engine::Curve& RecoilCurve() const { return RecoilData->recoilCurve; }
    float MaxTopAngleRecoil() const { return RecoilData->TotalMaxTopAngleRecoil(); }
    float MaxBottomAngleRecoil() const { return RecoilData->TotalMaxBottomAngleRecoil(); }
    float MaxLeftAngleRecoil() const { return RecoilData->TotalMaxLeftAngleRecoil(); }
    float MaxRightAngleRecoil() const { return RecoilData->TotalMaxRightAngleRecoil(); }

    /// Whether it stands at that limit.
    bool LeftLock() const { return leftLock; }
    bool RightLock() const { return rightLock; }
    bool TopLock() const { return topLock; }
    bool BottomLock() const { return bottomLock; }
    bool HorizontalLock() const { return HorizontalAngleLimit() && (leftLock || rightLock); }
    bool VerticalLock() const { return VerticalAngleLimit() && (topLock || bottomLock); }

    /// Whether the aim has changed since the last frame.
    bool IsMoving() const;
    bool IsAutoRotation() const { return _autoRotation.IsPlaying(); }
    /// While a recoil blocks the controls.
    bool IsRecoil() const { return _isRecoil; }

    /// Each is raised when its lock changes.
    static inline Engine::Static<Engine::Event<bool>> OnLeftLock;
    static inline Engine::Static<Engine::Event<bool>> OnRightLock;
    static inline Engine::Static<Engine::Event<bool>> OnTopLock;
    static inline Engine::Static<Engine::Event<bool>> OnBottomLock;
    /// Each frame: `IsMoving`, and the length of the input.
    static inline Engine::Static<Engine::Event<bool, float>> OnMovingUpdate;

    bool IsActive = false;
    std::optional<float> OverrideMaxLeftAngle;
    std::optional<float> OverrideMaxRightAngle;
    std::function<float()> CurrentDistance;  ///< the gun's range, m
    std::function<bool()> InZoom;

protected:
    void OnFrame() override;

private:
    struct Aim {
        float elevation = 0;
        float traverse = 0;

        Engine::Quaternion BaseRotation() const { return Engine::Euler(0, traverse, 0); }
        Engine::Quaternion BarrelRotation() const { return Engine::Euler(-elevation, 0, 0); }
        Aim Towards(const Aim& other, float share) const;
    };

    bool AcceptsInput() const { return IsActive && !IsAutoRotation() && !_isRecoil; }
    bool IsZoomed() const { return InZoom && InZoom(); }
    float SteeringWheelKoef() const { return RotationData->SteeringWheelKoef(); }

    void Turn(float degrees);
    void Tilt(float degrees);
    void CheckHorizontalAngleLimit();
    void CheckVerticalAngleLimit();
    void HandleHorizontal(float deltaAngle);
    void HandleVertical(float deltaAngle);
    void RotateWheels(float deltaAngle);

    void Show(const Aim& aim);
    void AnimateToAim();
    Engine::Routine RecoilProcess(Aim start, Aim kicked);

    Engine::Ref<Engine::Transform> baseTransform;
    Engine::Ref<Engine::Transform> barrelTransform;
    Engine::Ref<Engine::Transform> handleBase;  ///< the hand wheels turn about their z axes
    Engine::Ref<Engine::Transform> handleBarrel;
    Engine::Ref<Engine::Transform> wheelLeft;
    Engine::Ref<Engine::Transform> wheelRight;
    float rotateWheelKoef = 0;  ///< degrees that the wheels roll for a degree of traverse

    std::shared_ptr<const CannonRotationData> RotationData;
    std::shared_ptr<const CannonRecoilData> RecoilData;
    Aim _aim;
    Aim _lastAim;
    float turnMultiplier = 0;  ///< the last input
    float tiltMultiplier = 0;
    bool leftLock = false;
    bool rightLock = false;
    bool topLock = false;
    bool bottomLock = false;
    bool _isRecoil = false;
    Engine::Tween _autoRotation;
    Engine::RoutineHandle _recovery;
};

}  // namespace GameCore
