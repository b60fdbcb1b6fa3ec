#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Curve.h"
#include "game/campaign/MissionKey.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class GradientEffect;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CommonHeader;
class UICommonButton;
class UIRecommendedSpecifications;

/// The badge of a recommendation row, coloured by its strongest flag.
class UINotificationIcon : public Engine::Component {
public:
    static void Describe(Engine::Fields<UINotificationIcon>& fields);

    void Set(RecommendationPassType passType, MissionMode missionMode);

private:
    Engine::Ref<Engine::Image> back;
    Engine::Ref<Engine::Image> warningIco;
};

/// What two start warnings share: the rows, the key, and the ways on to the battle, to the hangar and back.
class UIMissionStartWarningBase : public UIElement {
public:
    void OnClose();

protected:
    static void DescribeCommon(auto& fields);

    void ShowRows(const Recommendation& parameters, RecommendationPassType passType, const MissionKey& missionKey,
                  bool isHideParametersName);
    void SetTexts(const char* titleTerm, const char* subtitleTerm, const char* hangarTerm, bool canStart);
    void OnStartMission();
    void OnHangar();

    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> subtitleText;
    Engine::Ref<UICommonButton> hangarButton;
    Engine::Ref<UICommonButton> startMissionButton;
    Engine::Ref<UIRecommendedSpecifications> recommendedSpecifications;
    RecommendationPassType passType = RecommendationPassType::Passes;
    MissionKey _missionKey;
};

/// Before a mission that the gun is not quite up to: upgrade first, or go anyway.
class UIMissionStartWarning : public UIMissionStartWarningBase {
public:
    static void Describe(Engine::Fields<UIMissionStartWarning>& fields);

    void Set(const Recommendation& parameters, RecommendationPassType passType, const MissionKey& missionKey);

protected:
    void OnCreated() override;

private:
    Engine::Ref<CommonHeader> header;
    Engine::Ref<Engine::GradientEffect> backgroundGradient;
    Engine::Gradient backNormalGradient;
    Engine::Gradient backHardGradient;
};

/// Before a mission that this gun cannot manage at all: another gun, or a new one.
class UIMissionStartWarningCannon : public UIMissionStartWarningBase {
public:
    static constexpr Engine::Color headerHardColor = Engine::Color::FromHex(0xE1B8A7);
    static constexpr Engine::Color borderNormalColor = Engine::Color::FromHex(0x608798);
    static constexpr Engine::Color borderHardColor = Engine::Color::FromHex(0xFF7228);

    static void Describe(Engine::Fields<UIMissionStartWarningCannon>& fields);

    void Set(const Recommendation& parameters, RecommendationPassType passType, const MissionKey& missionKey,
             Engine::Sprite currentCannonSprite, bool acquiredCannonsPassRecommendation);

private:
    void SetLook(bool hard);

    Engine::Ref<Engine::Image> headerImage;
    Engine::Ref<Engine::Image> containerImage;
    Engine::Ref<Engine::Image> borderImage;
    Engine::Ref<Engine::Image> _cannonImage;
    Engine::Ref<Engine::Image> _redCrossImage;
    Engine::Sprite blueContainerSprite;
    Engine::Sprite redContainerSprite;
};

}  // namespace GameCore
