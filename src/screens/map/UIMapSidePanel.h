#pragma once

#include <string>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class ArrowButton;
class MaterialToImages;
class UICommonButton;
class UIRecommendedSpecifications;

enum class AmountButtonsType { OnlyPlayButton, BothButtons };
ENUM_NAMES(AmountButtonsType, OnlyPlayButton, BothButtons);

/// The map's description of the chosen mode with its play button. A view model fills it and answers its buttons.
class UIMapSidePanel : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIMapSidePanel>& fields);

    /// The mission's id shows only outside production, for Main and Hot_Spot.
    void SetHeader(bool show, bool isMainMode, bool isHotSpot, const std::string& text);
    void SetSubTitle(bool show, const std::string& text);
    void SetDescription(const std::string& text);
    void SetHeaderButtonsInteractable(bool left, bool right);
    void SetEnergyCostText(int energyAmount);
    void SetRewardText(bool show, const std::string& text);
    void SetMissionTypeText(const std::string& text);
    void SetHintText(bool show, const std::string& text);
    void SetLowerTimerVisibility(bool value);
    void SetLowerTimerText(const std::string& text);
    /// A shown picture takes the place of the recommendations.
    void SetBottomImage(bool show, const Engine::Sprite& sprite, bool isGrayscale);
    /// An unavailable play button is grey and answers with `errorMessage`, if there is one.
    void SetActiveButtons(AmountButtonsType type, bool isAvailable, int energyCost, const std::string& errorMessage);
    void OnArrowPressed(int offset) { HeaderButtonsPressedEvent.Raise(offset); }

    const Engine::Ref<UIRecommendedSpecifications>& RecommendedSpecifications() const {
        return recommendedSpecifications;
    }
    /// The play button in use.
    Engine::Ref<Engine::RectTransform> PlayBtns() const;

    Engine::Event<> PlayPressedEvent;
    Engine::Event<> AutoWinPressedEvent;
    Engine::Event<int> HeaderButtonsPressedEvent;  ///< the offset

protected:
    void OnCreated() override;

private:
    void SetUpPlayButton(const Engine::Ref<UICommonButton>& button, bool isAvailable, int energyCost,
                         const std::string& errorMessage);
    static void Show(const Engine::Ref<Engine::Label>& label, bool show, const std::string& text);

    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::Label> _missionTypeText;
    Engine::Ref<ArrowButton> _leftButton;
    Engine::Ref<ArrowButton> _rightButton;
    Engine::Ref<Engine::Label> _uniqueMissionId;
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> energyCostText;
    Engine::Ref<Engine::Label> descriptionText;
    Engine::Ref<Engine::Label> rewardText;
    Engine::Ref<Engine::SceneObject> _rewardFrame;  ///< the well behind the reward text, shown only with it
    Engine::Ref<Engine::Label> _hintText;
    Engine::Ref<Engine::Label> _lowerTimerText;
    Engine::Ref<UIRecommendedSpecifications> recommendedSpecifications;
    Engine::Ref<Engine::Image> _bottomImage;
    Engine::Ref<MaterialToImages> _bottomImageGrayscaleMaterial;
    Engine::Ref<UICommonButton> playButton;
    Engine::Ref<UICommonButton> playButtonShort;
    Engine::Ref<UICommonButton> autoWinButton;
    AmountButtonsType _amountButtonType = AmountButtonsType::OnlyPlayButton;
};

}  // namespace GameCore
