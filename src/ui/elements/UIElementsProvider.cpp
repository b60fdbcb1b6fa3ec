#include "ui/elements/UIElementsProvider.h"

#include "engine/content/Content.h"
#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/content/LoadingStep.h"
#include "engine/content/ObjectPlan.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIElementsSimpleProvider, Component);

bool UIElementsSimpleProvider::TryGetUIElement(const UIKeyBase& key, const Ref<Transform>& parent,
                                               Ref<UIElement>& element) {
    if (const auto made = _uiElements.find(key); made != _uiElements.end()) {
        element = made->second;
        return static_cast<bool>(element);
    }
    element = nullptr;
    // A screen asked for from a button, as a popup is, would otherwise leave that button doing nothing where its file
    // or one that it names (an offer's price) is damaged: the game ends naming the file, as a state's loading does. A
    // mistake that is only logged is left so, unless a state is loading it.
    RunLoadingStep([&] {
        const PlayWithinLoadingStep play;
        if (const Ref<UIElement> original = FindTemplate(key)) {
            element = Instantiate(original, parent);
            _uiElements[key] = element;
        }
    });
    return static_cast<bool>(element);
}

void UIElementsSimpleProvider::ReadAhead(const UIState& state) {
    const auto provider = UIManager::Instance()->ElementsProvider().As<UIElementsSimpleProvider>();
    if (!provider) return;
    const PlayWithinLoadingStep play;
    for (const UIKeyBase& key : state.Keys) provider->FindTemplate(key);
}

Routine UIElementsSimpleProvider::LoadUIElement(UIKeyBase key) {
    throw std::logic_error("All UIElements are expected to be on scene!");
}

UIElementsSimpleProvider::TemplatePaths UIElementsSimpleProvider::ListTemplates() {
    TemplatePaths paths;
    for (const std::string& name : Content::List("templates/screens", ".yaml")) {
        const std::string path = "screens/" + name;
        try {
            // Only a few screens are opened in a run: the rest are read for their keys and not kept.
            const ObjectPlan plan = ObjectPlan::ReadTemplate(path);
            for (const ObjectPlan::Part& part : plan.components) {
                if (!part.type->DerivesFrom(TypeOf<UIElement>())) continue;
                paths[UIKeyBase(part.type->type, part.fields["key"].Text())].push_back(path);
            }
        } catch (const ContentError& error) {
            Log::Error(error.what());
            if (!_unreadTemplate) _unreadTemplate = std::current_exception();
        }
    }
    return paths;
}

Ref<UIElement> UIElementsSimpleProvider::FindTemplate(const UIKeyBase& key) {
    if (!_uiElementTemplates) _uiElementTemplates = ListTemplates();
    const std::vector<std::string>& paths = (*_uiElementTemplates)[key];
    if (paths.empty()) {
        // A screen that none of the files holds is most likely in the one that could not be read: the screen cannot
        // open without it, and what waits on it would wait for good.
        if (_unreadTemplate) std::rethrow_exception(_unreadTemplate);
        return nullptr;
    }
    if (paths.size() > 1) {
        throw std::logic_error(fmt::format("The templates {} and {} are both {}", paths[0], paths[1], key.ToString()));
    }
    for (const Ref<UIElement>& element : Resources::LoadTemplate(paths.front())->GetAll<UIElement>()) {
        if (element->Key() == key) return element;
    }
    return nullptr;
}

}  // namespace GameCore
