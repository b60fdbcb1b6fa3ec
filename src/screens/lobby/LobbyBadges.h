#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Vuroza::Shop {
class ShopItemData_ResourcePromo;
class ShopItemData_StarterPack;
}  // namespace Vuroza::Shop

namespace GameCore {

class StateSwitcher;

/// The starter pack on offer, in the lobby's right panel. Its "new" mark goes for good after the first press.
class UILobbyBadge_StarterPack : public Engine::Component {
public:
    static constexpr std::string_view StarterPackBadgeOpened = "starterPackBadgeOpened";

    static void Describe(Engine::Fields<UILobbyBadge_StarterPack>& fields);

    void Init(const Vuroza::Shop::ShopItemData_StarterPack& packData);
    void OnBadgePressed();
    void HideMarker();

    Engine::Event<> BadgePressedEvent;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    /// The shop's promotions have been seen there.
    void OnShopScrolled(const std::string& section);
    void UpdateHeader();

    std::string _headerKey;
    Engine::Ref<Engine::Image> _itemImage;
    Engine::Ref<Engine::Label> benefitText;
    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::SceneObject> marker;
};

/// A running resource promotion, in the lobby's right panel.
class UILobbyBadge_ResourcePromo : public Engine::Component {
public:
    static void Describe(Engine::Fields<UILobbyBadge_ResourcePromo>& fields);

    void Init(std::shared_ptr<const Vuroza::Shop::ShopItemData_ResourcePromo> data);
    void UpdateInfo();
    void OnBadgePressed() { BadgePressedEvent.Raise(); }

    Engine::Event<> BadgePressedEvent;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> benefitText;
    Engine::Ref<StateSwitcher> stateSwitcher;
    std::shared_ptr<const Vuroza::Shop::ShopItemData_ResourcePromo> promoData;
};

/// The daily gift, in the lobby's left panel; its mark shows while today's gift can be taken.
class UILobbyDailyGiftBadge : public Engine::Component {
public:
    static void Describe(Engine::Fields<UILobbyDailyGiftBadge>& fields);

    void UpdateMarkState(bool value);
    void OnClick() { OnBadgeClick.Raise(); }
    bool IsMarked() const;

    Engine::Event<> OnBadgeClick;

private:
    Engine::Ref<Engine::SceneObject> markerIcon;
};

}  // namespace GameCore
