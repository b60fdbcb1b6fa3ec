/*
 * Shows one page of the model's stats as rows made from a template, and slides their panel in and
 * out. Rows exist while the component is enabled, even when the panel is hidden, and a page change
 * replaces them all. Each row is kept under its stat's index in Stats(), through which OnFrame
 * refreshes the text while the panel is shown. The baseline button acts on the stats of every
 * page, not just the visible one.
 */
#include "admin/testing/profiler/UIProfiler.h"

#include "admin/testing/profiler/ProfileModel.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::ProfileDisplay {

REGISTER_TYPE(UIProfilerItem, Component);
REGISTER_TYPE(UIProfiler, Component);

void UIProfilerItem::Describe(Fields<UIProfilerItem>& fields) {
    fields.Required("label", &UIProfilerItem::_label).Required("value", &UIProfilerItem::_value);
}

void UIProfilerItem::SetLabel(std::string label) { _label->SetText(std::move(label)); }

void UIProfilerItem::SetValue(std::string value) { _value->SetText(std::move(value)); }

void UIProfiler::Describe(Fields<UIProfiler>& fields) {
    fields.Required("profiler", &UIProfiler::_profiler)
        .Required("itemTemplate", &UIProfiler::_itemTemplate)
        .Required("container", &UIProfiler::_container)
        .Required("saveButtonText", &UIProfiler::_saveButtonText)
        .Required("panel", &UIProfiler::_panel)
        .Add("hiddenLocalPositionX", &UIProfiler::_hiddenLocalPositionX)
        .Add("shownLocalPositionX", &UIProfiler::_shownLocalPositionX)
        .Operation("OnPageChange", &UIProfiler::OnPageChange)
        .Operation("OnSaveValuePressed", &UIProfiler::OnSaveValuePressed)
        .Operation("OnShowHidePressed", &UIProfiler::OnShowHidePressed);
}

void UIProfiler::OnEnabled() {
    CreateItems();
    // The rows' container follows the remembered state, so a panel that was open before a disable
    // has its rows visible again.
    _container->GetObject()->SetActive(_isShown);
}

void UIProfiler::OnDisabled() { DestroyItems(); }

void UIProfiler::CreateItems() {
    const auto& stats = _profiler->Stats();
    for (int i = 0; i < static_cast<int>(stats.size()); i++) {
        if (stats[i].DisplayPage != _page) continue;
        const Ref<UIProfilerItem> item = Instantiate(_itemTemplate, _container);
        item->SetLabel(stats[i].DisplayName);
        item->SetValue(stats[i].GetFormattedValue());
        // The key is the index in the whole model, not the row number: the first row of a later
        // page does not have key 0.
        _items[i] = item;
    }
}

void UIProfiler::DestroyItems() {
    // The exchange empties the map first, so OnFrame no longer finds rows that are about to go.
    for (const auto& [index, item] : std::exchange(_items, {})) {
        if (!item) continue;
        // Destroyed at the end of the frame: out of the layout at once, so the next page's rows start at the top.
        item->GetObject()->SetActive(false);
        Destroy(item->GetObject());
    }
}

void UIProfiler::OnPageChange(int indexDelta) {
    // On page 2 a delta of 1 clamps back to 2, and the rows are left as they are.
    const int page = std::clamp(_page + indexDelta, 0, _maxPage);
    if (page == _page) return;
    // The old rows must go before the new ones are made, because DestroyItems clears the whole
    // map.
    DestroyItems();
    _page = page;
    CreateItems();
}

void UIProfiler::OnSaveValuePressed() {
    auto& stats = _profiler->Stats();
    // The first stat speaks for all: baselines are set and dropped here together.
    if (stats.front().SavedZeroValue) {
        for (auto& stat : stats) stat.ResetSavedZeroValue();
        _saveButtonText->SetText("Set Zero");
    } else {
        // The undivided current value is saved, in the counter's own unit, so the shown
        // differences start near zero.
        for (auto& stat : stats) stat.SaveCurrentValueAsZero();
        _saveButtonText->SetText("Reset");
    }
}

void UIProfiler::OnFrame() {
    if (!_isShown) return;
    const auto& stats = _profiler->Stats();
    for (const auto& [index, item] : _items) item->SetValue(stats[index].GetFormattedValue());
}

void UIProfiler::OnShowHidePressed() {
    _isShown = !_isShown;
    StartRoutine(ShowHide(_isShown));
}

Routine UIProfiler::ShowHide(bool show) {
    const float from = show ? _hiddenLocalPositionX : _shownLocalPositionX;
    const float to = show ? _shownLocalPositionX : _hiddenLocalPositionX;
    // The rows are switched on before the slide in and off only after the slide out, so they are
    // visible while the panel moves.
    if (show) _container->GetObject()->SetActive(true);
    co_await Tools::SimpleTween::Tween(
        0.5f,
        [this, from, to](float progress) {
            // Only x is animated; y is read anew at each step and written back unchanged.
            _panel->SetAnchoredPosition({Lerp(from, to, progress), _panel->AnchoredPosition().y});
        },
        true);
    if (!show) _container->GetObject()->SetActive(false);
}

}  // namespace Template::ProfileDisplay
