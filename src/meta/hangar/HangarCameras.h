#pragma once

#include <optional>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "toolkit/collections/KeyPairs.h"

namespace Engine {
class CameraAim;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

/// Which hangar screen is open, and so which camera frames the gun.
enum class HangarState { Main = 0, Cannons = 1, Upgrades = 2 };
ENUM_NAMES(HangarState, Main, Cannons, Upgrades);

/// Where a hangar camera stands for one gun on one screen, and how it gets there.
struct HangarCameraData {
    static void Describe(Engine::Fields<HangarCameraData>& fields);

    Engine::Vector3 transformPosition;  ///< m, local
    Engine::Ease easing = Engine::Ease::Linear;
    float duration = 0.5f;                ///< s, also of the aim's shift and of the orbit's return
    Engine::Vector3 trackedObjectOffset;  ///< m, of the aim point from the gun
};

using HangarCameraPair = Utils::SerializableKeyValuePair<HangarState, HangarCameraData>;

/// The camera data of one gun on each screen.
struct HangarCannonCameraDataPair {
    static void Describe(Engine::Fields<HangarCannonCameraDataPair>& fields);

    int CannonID() const { return cannonID; }
    const HangarCameraData* GetData(HangarState state) const;

    int cannonID = 0;
    std::vector<HangarCameraPair> datas;
};

/// The camera data of the guns of one type.
struct HangarCannonCameraPair {
    static void Describe(Engine::Fields<HangarCannonCameraPair>& fields);

    GameCore::CannonType CannonType() const { return cannonType; }
    const HangarCannonCameraDataPair* GetData(int cannonID) const;

    GameCore::CannonType cannonType = GameCore::CannonType::Artillery;
    std::vector<HangarCannonCameraDataPair> cannonsCameraData;
};

/// The hangar's camera table: gun type, gun, screen. Sits beside the `HangarManager`.
class HangarCannonsCameraController : public Engine::Component {
public:
    static void Describe(Engine::Fields<HangarCannonsCameraController>& fields);

    /// None when the table lacks the gun or the screen.
    const HangarCameraData* GetCameraData(CannonType type, int cannonID, HangarState state) const;

private:
    std::vector<HangarCannonCameraPair> datas;
};

/// One hangar view: a virtual camera that moves per gun and aims at it with an offset.
class HangarCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<HangarCamera>& fields);

    /// For a gun or screen that the table lacks.
    const HangarCameraData& DefaultData() const { return defaultData; }
    Engine::Ref<Engine::VirtualCamera> VCam();
    /// None when the camera does not aim.
    Engine::Ref<Engine::CameraAim> Composer();

    /// Shifts the aim point, over `duration` seconds if above 0.
    void SetTrackedOffset(Engine::Vector3 offset, float duration);

protected:
    void OnStarted() override;
    /// On a screen narrower than `referenceAspect` the view widens to keep its sides, where the panels stand.
    void OnFrame() override;

private:
    HangarCameraData defaultData;
    float referenceAspect = 16.0f / 9.0f;  ///< width over height that the authored field of view is for
    Engine::Ref<Engine::VirtualCamera> vcam;
    Engine::Ref<Engine::CameraAim> composer;
    float _authoredFieldOfView = 0.0f;  ///< degrees, vertical
};

}  // namespace GameCore
