#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CounterLabel;

/// A navigation tile of the lobby, with a badge and a lock.
class LobbyButton : public Engine::Component, public Engine::IPressHandler {
public:
    static void Describe(Engine::Fields<LobbyButton>& fields);

    /// An inactive one looks locked but can still be clicked: the action decides what that does.
    void Set(std::function<void()> action, bool isActive = true, int markCount = 0, bool alwaysShowShineEffect = false);
    Engine::Ref<Engine::Button> GetButton() const;

    void OnPointerDown(const Engine::PointerEvent& event) override { ShowShadow(true); }
    void OnPointerUp(const Engine::PointerEvent& event) override { ShowShadow(false); }

private:
    void ShowShadow(bool shown);

    Engine::Color activeClr;  ///< of the icon
    Engine::Color inactiveClr;
    Engine::Color activeTextClr;
    Engine::Color inactiveTextClr;
    Engine::Ref<CounterLabel> mark;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> lockImage;
    Engine::Ref<Engine::Label> buttonText;  ///< optional
    Engine::Ref<Engine::Image> shadow;      ///< optional; shown while it is pressed
};

}  // namespace GameCore
