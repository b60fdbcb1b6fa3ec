#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "game/campaign/MissionsCollection.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonBase;
class Mission;

/// What a mission is about, shown before it starts: its title, task and description, the target, and the shells.
class UIMissionIntro : public UIElement {
public:
    static constexpr std::string_view INFINITY_SYMBOL = "<size=70%><sprite=\"InfinityIcon\" index=0></size>";

    static void Describe(Engine::Fields<UIMissionIntro>& fields);

    /// A campaign mission. The shells are hidden in the very first one.
    void Set(const MissionCollectionData& missionData, const Engine::Ref<Mission>& mission,
             const Engine::Ref<CannonBase>& cannonBase, std::function<void()> onComplete, bool showAmmunition);
    /// Texts that are already translated, without shells.
    void Set(const std::string& title, const std::string& description, const std::string& taskText,
             const Engine::Sprite& taskIcon, std::function<void()> onComplete);

    /// It opens by itself as the loading screen begins to fade, which lets taps through from then on: it swallows them
    /// for a moment, as a window that opens by itself does, so that none reaches a card that cannot be seen yet.
    void Show() override;
    void OnContinue();
    void OnClose();

protected:
    void OnEnabled() override;

private:
    void OnConfirm();
    void SetAmmunition(const Engine::Ref<Mission>& mission, const Engine::Ref<CannonBase>& cannonBase);
    void SetTargetIcon(const Engine::Sprite& sprite);

    Engine::Ref<Engine::Label> titleTMP;
    Engine::Ref<Engine::Label> descriptionTMP;
    Engine::Ref<Engine::Label> taskTMP;
    Engine::Ref<Engine::Label> ammunitionTMP;
    Engine::Ref<Engine::Label> ammunitionBonusTMP;
    Engine::Ref<Engine::SceneObject> ammunitionElement;
    Engine::Ref<Engine::SceneObject> ammunitionBonusElement;
    Engine::Ref<Engine::Image> targetIcon;
    std::function<void()> onComplete;
    bool _showAmmunition = false;
    std::optional<MissionKey> _missionKey;
};

}  // namespace GameCore
