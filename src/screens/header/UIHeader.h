#pragma once

#include <map>

#include "engine/canvas/Alignment.h"
#include "game/economy/ResourcePack.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class UICommonButton;
class UIHeaderItem;
class UIPremium_Header;

/// The bar at the top of the main layer: a title, a settings or a close button, a counter for each resource and the
/// premium time. The counters follow the wallet, and count up when a resource grows by 2 or more.
class UIHeader : public UIElementAnimated {
public:
    static constexpr float CountUpDuration = 0.5f;  ///< s of real time

    static void Describe(Engine::Fields<UIHeader>& fields);

    /// Without a close action it shows the settings button. The title stays as written when the language changes.
    void Set(std::string title, std::function<void()> closeAction);
    /// The title in the language of the moment, written again whenever the language changes.
    void SetTitleTerm(std::string term);
    void SetItemsContainerPosition(Engine::Alignment anchor);
    void SetActiveBtnItems(bool isButtonAvailable);
    void SetShownHeaderItems(const std::vector<ResourceType>& resourcesToShow);
    /// Stops every count-up first.
    void SetResourcePack(const ResourcePack& pack);
    /// Has the main layer's header show the wallet.
    static void UpdateView();
    /// Shows the wallet less a reward that is about to fly in; the wallet is not touched.
    void SubtractItemPackFromView(const ResourcePack& rewardPack);
    /// Throws unless there is exactly one item of the type.
    Engine::Ref<UIHeaderItem> GetHeaderItem(ResourceType type);
    void AnimateHeaderItemValue(ResourceType type, int64_t delta, float duration);
    void StopResourcePackAnims(const ResourcePack& pack);
    void HideButton();
    void HideBackground();

    void OnClose();
    /// Opens the settings window, unless it is on top already.
    void OnSettings();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    const std::vector<Engine::Ref<UIHeaderItem>>& HeaderItems();
    void OnResourceChanged(ResourceType type, int64_t delta);
    /// Writes the title and the counters in the new language.
    void OnChangeLanguage();
    void StopCountUp(ResourceType type);
    Engine::Routine CountUp(ResourceType type, int64_t start, int64_t finish, float duration);

    Engine::Ref<Engine::Label> title;
    std::string _titleTerm;
    Engine::Ref<Engine::RectTransform> headerItemsContainer;
    Engine::Ref<UICommonButton> settingsButton;
    Engine::Ref<UICommonButton> closeButton;
    Engine::Ref<Engine::SceneObject> buttonHolder;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<UIPremium_Header> premiumHeader;

    std::vector<Engine::Ref<UIHeaderItem>> _headerItems;
    bool _itemsFound = false;
    std::map<ResourceType, Engine::RoutineHandle> _headerItemRoutines;
    std::function<void()> onClose;
};

}  // namespace GameCore
