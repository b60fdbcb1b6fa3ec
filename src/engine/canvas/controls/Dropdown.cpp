/*
 * Opens a list of options over the rest of the canvas and keeps the chosen index and its caption
 * in step. `Open` puts a huge blocker button behind the list and copies the item once per option;
 * `Close` removes those copies and the blocker and puts the list back. `_openParts` holds what was
 * created and also tells whether the list is open.
 */
#include "engine/canvas/controls/Dropdown.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"

namespace Engine {

namespace {

constexpr int BlockerOrder = 1'000'000;
constexpr float BlockerSide = 20'000.0f;  ///< Covers the screen wherever the control is.

void PutInFront(const Ref<RectTransform>& rect, int order) {
    const Ref<Canvas> canvas = rect->GetObject()->GetOrAdd<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

}  // namespace

REGISTER_TYPE(Dropdown, Control);

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Add("options", &Dropdown::_options)
        .Add("value", &Dropdown::_value)
        .Required("caption", &Dropdown::_caption)
        .Required("list", &Dropdown::_list)
        .Required("item", &Dropdown::_item);
}

void Dropdown::ClearOptions() {
    _options.clear();
    SetValueWithoutNotify(0);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    // Sets the same index again to refresh the caption, which was blank if there were no options
    // before.
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int index) {
    const int previous = _value;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options and the last one chosen, asking for index 9
    // gives 2 again and raises nothing.
    if (_value != previous) OnChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Without options the upper bound would be -1, so that case is handled apart.
    _value = _options.empty() ? 0 : Clamp(index, 0, static_cast<int>(_options.size()) - 1);
    _caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Interactable() && _openParts.empty()) Open();
}

void Dropdown::OnEnabled() {
    Control::OnEnabled();
    SetValueWithoutNotify(_value);
}

void Dropdown::OnDisabled() {
    Control::OnDisabled();
    Close();
}

void Dropdown::Open() {
    // The blocker is always among the open parts, so even a list without options counts as open.
    AddBlocker();
    for (int index = 0; index < std::ssize(_options); index++) AddItem(index);
    _list->GetObject()->SetActive(true);
    // One above the blocker, which would otherwise take the taps meant for the items.
    PutInFront(_list, BlockerOrder + 1);
    KeepListOnScreen();
}

void Dropdown::Close() {
    if (_openParts.empty()) return;
    // Empties the member before anything is switched off, so a nested call to `Close` returns at
    // once.
    for (const Ref<SceneObject>& part : std::exchange(_openParts, {})) {
        part->SetActive(false);
        Destroy(part);
    }
    _list->GetObject()->SetActive(false);
    _list->SetLocalPosition(_list->LocalPosition() - _listShift);
}

void Dropdown::AddItem(int index) {
    const Ref<Button> item = Instantiate(_item, _item->GetTransform()->Parent());
    // The copied item is still inactive here, so the search has to include inactive objects.
    item->GetInChildren<Label>(Inactive::Include)->SetText(_options[index]);
    item->OnClick.Subscribe(this, [this, index] {
        // Closed first, so that listeners of `OnChanged` find the list already gone.
        Close();
        SetValue(index);
    });
    item->GetObject()->SetActive(true);
    if (index == _value) item->Select();
    _openParts.push_back(item->GetObject());
}

void Dropdown::AddBlocker() {
    const Ref<RectTransform> blocker = RectTransform::Create("Blocker", GetTransform());
    blocker->SetSize(Vector2(BlockerSide));
    PutInFront(blocker, BlockerOrder);
    blocker->GetObject()->Add<Button>()->OnClick.Subscribe(this, &Dropdown::Close);
    _openParts.push_back(blocker->GetObject());
}

void Dropdown::KeepListOnScreen() {
    // The new items have to be laid out first, or the rectangle measured below would be out of
    // date.
    Layout::Flush();
    const Vector3 before = _list->LocalPosition();
    // With the safe area starting at 40 and the list's bottom at 10 it is lifted by 30; at 60 it
    // stays.
    const float belowScreen = std::max(Screen::SafeArea().y - _list->ScreenRect().y, 0.0f);
    _list->SetPosition(_list->Position() + Vector3(0.0f, belowScreen, 0.0f));
    // Kept in local space for `Close` to take off again, so that lifts do not add up over several
    // openings.
    _listShift = _list->LocalPosition() - before;
}

}  // namespace Engine
