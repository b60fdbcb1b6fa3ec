#pragma once

#include <functional>

#include "battle/cannon/records/CannonKey.h"
#include "engine/core/DateTime.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonData;

/// The lobby's button of a running gun promotion: the gun, its discount and the time left. A marker shows until the
/// first tap on it, or until the shop is scrolled to its offers.
class UIPromotionButton_Cannon : public UIElement {
public:
    static constexpr std::string_view CannonPromoPrefsKey = "CannonPromo";

    static void Describe(Engine::Fields<UIPromotionButton_Cannon>& fields);

    void SetData(const CannonData& cannonData, std::function<Engine::TimeSpan()> timeFunc, float discount,
                 std::function<void()> onClick);
    void PromotionClick();
    void HideMarker();
    void Disable();

    /// For example "CannonPromoArtillery 4".
    std::string SaveKey() const;
    bool WasOpened() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void UpdateSticker();
    void UpdateTimer();
    void OnCannonAcquired(CannonKey key);
    void OnResetDaily();
    void OnChangeLanguage();
    void OnShopScrolled(const std::string& sectionKey);

    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<Engine::Label> discountText;
    Engine::Ref<Engine::Image> cannonIcon;
    Engine::Ref<Engine::SceneObject> benefitSticker;
    Engine::Ref<Engine::SceneObject> marker;
    CannonKey _cannonKey;
    std::function<Engine::TimeSpan()> _timeFunc;
    std::function<void()> onPromoClick;
    float _discount = 0;  ///< %
};

}  // namespace GameCore
