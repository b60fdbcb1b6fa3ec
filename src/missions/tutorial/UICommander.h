#pragma once

#include <vector>

#include "engine/content/Enum.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Graphic;
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

enum class CommanderAlign { Left, Right };
ENUM_NAMES(CommanderAlign, Left, Right);

/// Pages through texts, one a tap, and runs its close action once after the last.
class TutorialPages {
public:
    void SetPages(std::vector<std::string> messages, const Engine::Ref<Engine::Label>& label);
    void OnContinue(const Engine::Ref<Engine::Label>& label);

    std::function<void()> CloseAction;

private:
    std::vector<std::string> _messages;
    int counter = 0;
};

/// The commander who talks the player through a tutorial, from the left or the right corner.
class UICommander : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UICommander>& fields);

    /// Shows the first text, if there is one.
    void SetSpeech(std::vector<std::string> messages);
    void OnContinue();
    void ShowTextBlock(bool show);
    void SetClickAnywhere(bool clickAnywhere);

    CommanderAlign Align() const { return align; }
    void SetAlign(CommanderAlign value);
    std::function<void()>& CloseAction() { return _pages.CloseAction; }

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void ApplyAlign(CommanderAlign value);

    Engine::Ref<Engine::RectTransform> commander;
    float commanderOffset = 0;
    Engine::Ref<Engine::RectTransform> textHolder;
    Engine::Ref<Engine::Image> textBackground;
    Engine::Ref<Engine::Label> textLabel;
    float textHolderOffset = 0;
    float textOffset = 0;
    Engine::Ref<Engine::Graphic> backgroundButton;
    CommanderAlign align = CommanderAlign::Right;
    TutorialPages _pages;
};

/// A tutorial's text at a point of the screen, paged like the commander's.
class UITutorialText : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UITutorialText>& fields);

    /// `position` is on a 1920 x 1080 screen.
    void SetText(Engine::Vector2 position, std::vector<std::string> messages);
    void OnContinue();
    std::function<void()>& CloseAction() { return _pages.CloseAction; }

private:
    Engine::Ref<Engine::RectTransform> holder;
    Engine::Ref<Engine::Label> textLabel;
    TutorialPages _pages;
};

/// A finger that points at a control.
class UIFingers : public UIElementAnimated {
public:
    enum class FingerType { Arrowed, Pressing, Rounded, Hand };
    enum class FingerDirection { Up, Down, Right, Left };

    static void Describe(Engine::Fields<UIFingers>& fields);

    void Set(Engine::Ref<Engine::SceneObject> target, Engine::Vector2 offset, FingerType type,
             FingerDirection direction);

protected:
    void OnEnabled() override;

private:
    /// Keeps the finger on its target when that moves, as a resized window moves it.
    void OnLateFrame() override;
    Engine::Ref<Engine::RectTransform> Picture(FingerType type) const;
    void PlaceOverTarget(const Engine::Ref<Engine::RectTransform>& picture);

    Engine::Ref<Engine::RectTransform> leftFinger;
    Engine::Ref<Engine::RectTransform> rightFinger;
    Engine::Ref<Engine::RectTransform> roundedFinger;
    Engine::Ref<Engine::RectTransform> handFinger;
    FingerType fingerType = FingerType::Arrowed;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Vector2 offset;
    Engine::Vector2 _placedOver;  ///< the target's centre when the finger was last put on it, screen pixels
};

ENUM_NAMES(UIFingers::FingerType, Arrowed, Pressing, Rounded, Hand);
ENUM_NAMES(UIFingers::FingerDirection, Up, Down, Right, Left);

}  // namespace GameCore
