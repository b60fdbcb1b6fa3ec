/*
 * Shows the saved snapshots as a list of panels and passes the tester's save, load and delete
 * requests to callbacks given by the owner. Init stores the callbacks and fills the list; each
 * panel keeps its own key and hands it back when one of its operations runs. Nothing here touches
 * the store.
 */
#include "admin/snapshots/UISaveLoadPlayerState.h"

#include <algorithm>

#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore::UI {

REGISTER_TYPE(UILoadPlayerStateElement, Component);
REGISTER_TYPE(UISaveLoadPlayerState, Component);

void UILoadPlayerStateElement::Describe(Fields<UILoadPlayerStateElement>& fields) {
    fields.Required("nameLabel", &UILoadPlayerStateElement::nameLabel)
        .Required("dateLabel", &UILoadPlayerStateElement::dateLabel)
        .Required("versionLabel", &UILoadPlayerStateElement::versionLabel)
        .Operation("Load", &UILoadPlayerStateElement::Load)
        .Operation("Delete", &UILoadPlayerStateElement::Delete);
}

void UILoadPlayerStateElement::Set(SaveLoadPlayerStateKey data, KeyAction onLoad, KeyAction onDelete) {
    _currentData = std::move(data);
    OnLoad = std::move(onLoad);
    OnDelete = std::move(onDelete);
    nameLabel->SetText(_currentData.name);
    dateLabel->SetText(_currentData.date.ToString());
    versionLabel->SetText(_currentData.version);
}

void UILoadPlayerStateElement::Load() {
    // A panel that was never set has no callback, and the operation then does nothing.
    if (OnLoad) OnLoad(_currentData);
}

void UILoadPlayerStateElement::Delete() {
    if (OnDelete) OnDelete(_currentData);
}

void UISaveLoadPlayerState::Describe(Fields<UISaveLoadPlayerState>& fields) {
    fields.Required("loadPanelTemplate", &UISaveLoadPlayerState::loadPanelTemplate)
        .Required("contentHolder", &UISaveLoadPlayerState::contentHolder)
        .Required("saveInputField", &UISaveLoadPlayerState::saveInputField)
        .Operation("Save", &UISaveLoadPlayerState::Save);
}

// The template serves only as the source of the panels, so it stays hidden itself.
void UISaveLoadPlayerState::OnCreated() { loadPanelTemplate->GetObject()->SetActive(false); }

void UISaveLoadPlayerState::Init(const std::vector<SaveLoadPlayerStateKey>& keys,
                                 std::function<void(const std::string&)> onSave, KeyAction onLoad, KeyAction onDelete) {
    OnSave = std::move(onSave);
    OnLoad = std::move(onLoad);
    OnDelete = std::move(onDelete);
    // The callbacks must be stored before this call, which copies them into every panel.
    UpdateSlots(keys);
}

void UISaveLoadPlayerState::UpdateSlots(const std::vector<SaveLoadPlayerStateKey>& keys) {
    loadPanelsPool.Clear();
    std::vector<SaveLoadPlayerStateKey> newestFirst = keys;
    // Keys arrive oldest first, so a copy is sorted by falling date: days 1, 3, 2 become 3, 2, 1.
    // Equal dates keep their given order.
    std::ranges::stable_sort(newestFirst, [](const auto& a, const auto& b) { return a.date > b.date; });
    for (SaveLoadPlayerStateKey& key : newestFirst) {
        const Ref<UILoadPlayerStateElement> slot = loadPanelsPool.Add(loadPanelTemplate, contentHolder);
        // The template is inactive, so a panel made from it has to be switched on.
        slot->GetObject()->SetActive(true);
        slot->Set(std::move(key), OnLoad, OnDelete);
    }
}

void UISaveLoadPlayerState::Save() {
    // The text is passed on as typed, even when empty. The list does not change here; UpdateSlots
    // has to be called with the new keys.
    if (OnSave) OnSave(saveInputField->Text());
}

}  // namespace GameCore::UI
