#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// A place that one gun at a time can take. `TRealType` is the class that derives from it.
template <class TRealType, class TOccupant>
class CannonPosition : public Engine::Component {
public:
    static void Describe(Engine::Fields<CannonPosition>& fields) {
        fields.Add("OverrideRotationAngle", &CannonPosition::OverrideRotationAngle)
            .Add("OverrideMaxLeftAngleDeg", &CannonPosition::OverrideMaxLeftAngleDeg)
            .Add("OverrideMaxRightAngleDeg", &CannonPosition::OverrideMaxRightAngleDeg);
    }

    bool IsOccupied() const { return static_cast<bool>(Occupant); }

    /// An earlier occupant is replaced without notice.
    void Occupy(const Engine::Ref<TOccupant>& occupant) {
        Occupant = occupant;
        PositionOccupiedEvent.Raise(static_cast<TRealType*>(this), occupant);
    }

    void Clear() {
        Occupant = nullptr;
        PositionClearedEvent.Raise(static_cast<TRealType*>(this));
    }

    bool OverrideRotationAngle = true;  ///< whoever places a gun here gives it these limits
    float OverrideMaxLeftAngleDeg = 80;
    float OverrideMaxRightAngleDeg = 80;

    Engine::Ref<TOccupant> Occupant;
    Engine::Event<Engine::Ref<TRealType>, Engine::Ref<TOccupant>> PositionOccupiedEvent;
    Engine::Event<Engine::Ref<TRealType>> PositionClearedEvent;
};

}  // namespace GameCore
