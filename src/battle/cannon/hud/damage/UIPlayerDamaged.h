#pragma once

#include <string>

#include "engine/content/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/tween/Tween.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class CanvasGroup;
}

namespace GameCore {

/// The edge of the screen that a hit on the gun came from.
enum class HitDirectory { Top, Bottom, Left, Right };
ENUM_NAMES(HitDirectory, Top, Bottom, Left, Right);

/// Four glows along the screen's edges; a hit on the gun lights the one on its side, which holds and then fades.
class UIPlayerDamaged : public UIElement {
public:
    /// An edge's glow and its running fade.
    class DamageTweenSettings {
    public:
        explicit DamageTweenSettings(Engine::Ref<Engine::CanvasGroup> canvasGroup)
            : _canvasGroup(std::move(canvasGroup)) {}

        const Engine::Ref<Engine::CanvasGroup>& CanvasGroup() const { return _canvasGroup; }
        Engine::Tween Tween;

    private:
        Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    };

    static void Describe(Engine::Fields<UIPlayerDamaged>& fields);

    void ShowHit(HitDirectory hitDirectory);
    void ShowDamageEffect(const Engine::Ref<Engine::CanvasGroup>& overlay);
    /// Tidies the glows that have faded out.
    void ClearCachedTween();
    static void ResetCanvas(const Engine::Ref<Engine::CanvasGroup>& overlay);
    void ResetAllCanvases();

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    static std::string KeyOf(const Engine::Ref<Engine::CanvasGroup>& overlay);

    Engine::Ref<Engine::CanvasGroup> _topImage;
    Engine::Ref<Engine::CanvasGroup> _bottomImage;
    Engine::Ref<Engine::CanvasGroup> _rightImage;
    Engine::Ref<Engine::CanvasGroup> _leftImage;
    Engine::OrderedMap<std::string, DamageTweenSettings> _damageTweenSettings;
};

}  // namespace GameCore
