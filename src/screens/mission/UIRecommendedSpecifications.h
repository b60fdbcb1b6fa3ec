#pragma once

#include <string>

#include "game/campaign/MissionKey.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "screens/widgets/buttons/MultiImageButton.h"
#include "toolkit/pools/Poolables.h"

namespace Engine {
class Graphic;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class UINotificationIcon;
class UIProgressBar_Colored;

/// One stat that a mission asks for: its icon, its name, the value asked, and a badge when the gun falls short.
class UIRecommendedParameterElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIRecommendedParameterElement>& fields);

    void Set(const ParameterData& data, RecommendationPassType passType, MissionMode missionMode,
             bool isHideParameterName);
    /// "<color=#RRGGBB>" of the verdict, from the mode's colours.
    static std::string GetColorCode(RecommendationPassType passType, MissionMode missionMode);

    const ParameterData& Data() const { return _data; }
    void SetData(ParameterData data) { _data = std::move(data); }

private:
    Engine::Ref<Engine::Label> parameterValue;
    Engine::Ref<Engine::Label> parameterName;
    Engine::Ref<Engine::Image> parameterIco;
    Engine::Ref<UINotificationIcon> passIco;
    ParameterData _data;
};

/// The stats that a mission recommends, in the order of the gun's stat screen.
class UIRecommendedSpecifications : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIRecommendedSpecifications>& fields);

    void Set(const Recommendation& parameters, MissionMode missionMode, bool isHideParametersName);
    /// Shows or hides the whole frame; the rows stay as they are.
    void SetActive(bool isState);

    const Recommendation& Parameters() const { return _parameters; }
    void SetParameters(Recommendation parameters) { _parameters = std::move(parameters); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<UIRecommendedParameterElement> parameterPrefab;
    Engine::Ref<Engine::Transform> contentHolder;
    DunmarTools::ListPoolable<UIRecommendedParameterElement> parametersPool;
    Recommendation _parameters;
};

/// A mode button with a lock, a progress bar and a badge; one selection is shared by all of them.
class UIMissionElement : public MultiImageButton {
public:
    static void Describe(Engine::Fields<UIMissionElement>& fields);

    static inline Engine::Static<Engine::Event<MissionMode>> OnSelectMission;

    MissionMode MissionType() const { return missionType; }
    void Select();
    void SetLock(bool state);
    void SetProgress(int progress, int maxProgress);

    void OnSelect() override;
    void OnDeselect() override {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnOtherSelected(MissionMode mode);

    MissionMode missionType = MissionMode::Main;
    Engine::Ref<Engine::Graphic> backgroundGraphic;
    Engine::Ref<Engine::Graphic> iconGraphic;
    Engine::Ref<Engine::Graphic> lockIconGraphic;
    Engine::Ref<UIProgressBar_Colored> progressBar;
    Engine::Ref<UINotificationIcon> notificationIcon;
};

}  // namespace GameCore
