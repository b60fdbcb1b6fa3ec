#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "battle/cannon/records/CannonCollection.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
}

namespace GameCore {

/// The arrows that step through the owned guns of the upgrade screen.
class UICannonFlip : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonFlip>& fields);

    virtual void Set(std::vector<CannonInfo> cannons, std::function<void(const CannonInfo&)> onSelect);
    virtual void SetCurrentCannon(const CannonInfo& cannonInfo);
    virtual void UpdateArrows();
    /// Bound to the arrows: -1 and 1.
    void Change(int offset);
    /// -1 when the current gun is not in the list.
    int GetIndex() const;
    std::optional<CannonInfo> GetInfo(int index) const;

private:
    Engine::Ref<Engine::SceneObject> leftButton;
    Engine::Ref<Engine::SceneObject> rightButton;
    std::vector<CannonInfo> cannons;
    std::optional<CannonInfo> cannonInfo;
    std::function<void(const CannonInfo&)> OnSelect;
};

/// The arrows with the current gun's picture between them.
class UICannonFlipView : public UICannonFlip {
public:
    static void Describe(Engine::Fields<UICannonFlipView>& fields);

    void SetCurrentCannon(const CannonInfo& cannonInfo) override;

private:
    Engine::Ref<Engine::Image> cannonIco;
};

}  // namespace GameCore
