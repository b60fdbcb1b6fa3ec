#pragma once

#include <exception>
#include <optional>
#include <unordered_map>

#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// Supplies the elements that are not placed beneath a layer.
class IUIElementsProvider {
public:
    virtual ~IUIElementsProvider() = default;

    /// Gives the key's one instance, made under `parent` if need be.
    virtual bool TryGetUIElement(const UIKeyBase& key, const Engine::Ref<Engine::Transform>& parent,
                                 Engine::Ref<UIElement>& element) = 0;
    virtual Engine::Routine LoadUIElement(UIKeyBase key) = 0;
    virtual void UnloadUIElement(const UIKeyBase& key) = 0;
    virtual void UnloadAllUIElements() = 0;
};

/// Makes elements on first use, from whichever template below templates/screens/ has the key's class and template key
/// on its root. It keeps them for good.
class UIElementsSimpleProvider : public Engine::Component, public IUIElementsProvider {
public:
    /// Throws if two templates have the key.
    bool TryGetUIElement(const UIKeyBase& key, const Engine::Ref<Engine::Transform>& parent,
                         Engine::Ref<UIElement>& element) override;
    /// Throws: whatever it can supply is there already.
    Engine::Routine LoadUIElement(UIKeyBase key) override;
    void UnloadUIElement(const UIKeyBase& key) override {}
    void UnloadAllUIElements() override {}

    /// Reads the templates of the state's screens, and what they name, ahead of their showing: a damaged one ends the
    /// step of loading under way, as where the screen is made it would end the game, and a mistake in one is logged.
    static void ReadAhead(const UIState& state);

private:
    using TemplatePaths = std::unordered_map<UIKeyBase, std::vector<std::string>>;

    TemplatePaths ListTemplates();
    Engine::Ref<UIElement> FindTemplate(const UIKeyBase& key);

    std::optional<TemplatePaths> _uiElementTemplates;  ///< listed on first use
    std::exception_ptr _unreadTemplate;                ///< the first screen file that could not be read
    std::unordered_map<UIKeyBase, Engine::Ref<UIElement>> _uiElements;
};

}  // namespace GameCore
