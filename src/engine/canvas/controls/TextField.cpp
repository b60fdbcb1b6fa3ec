/*
 * Edits a line of text from the frame's input events while the field is selected, and shows text
 * and caret through a label. Typing and deleting both go through one replace step, which sets the
 * text, notifies and then places the caret. The caret counts characters, not UTF-8 bytes, and is
 * kept between 0 and the text's length.
 */
#include "engine/canvas/controls/TextField.h"

#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

constexpr float BlinkPeriod = 1.0f;  ///< s

int LengthOf(std::string_view text) { return static_cast<int>(Text::CharacterCount(text)); }

}  // namespace

REGISTER_TYPE(TextField, Control);

void TextField::Describe(Fields<TextField>& fields) {
    fields.Add("text", &TextField::_text)
        .Required("label", &TextField::_label)
        .Add("placeholder", &TextField::_placeholder)
        .Add("characterLimit", &TextField::_characterLimit);
}

bool TextField::IsAnyEditing() { return !EventSystem::HandlersOn<TextField>(EventSystem::Selected()).empty(); }

void TextField::SetText(std::string text) {
    if (text == _text) return;
    // Passes a copy, so that the event carries this text even if a handler sets another.
    SetTextWithoutNotify(text);
    OnChanged.Raise(text);
}

void TextField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    _caret = std::min(_caret, LengthOf(_text));
    _label->SetRichText(false);
    _label->SetText(_text);
    if (_placeholder) _placeholder->SetActive(_text.empty());
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // After the base call, because being selected puts the caret at the end and would undo the
    // place pressed.
    MoveCaret(_label->CaretAt(event.position));
}

void TextField::OnSelect() {
    Control::OnSelect();
    _isEditing = true;
    MoveCaret(LengthOf(_text));
}

void TextField::OnDeselect() {
    Control::OnDeselect();
    EndEdit();
}

void TextField::OnEnabled() {
    Control::OnEnabled();
    SetTextWithoutNotify(_text);
}

void TextField::OnDisabled() {
    Control::OnDisabled();
    EndEdit();
}

void TextField::OnFrame() {
    using Kind = InputEvent::Kind;
    for (const InputEvent& event : Input::Events()) {
        // Checked for each event: once Enter has ended the edit, the rest of the frame's input is
        // not typed.
        if (!_isEditing || !EventSystem::IsEnabled()) break;
        if (event.kind == Kind::Text) Replace(_caret, 0, event.text);
        if (event.kind == Kind::KeyDown || event.kind == Kind::KeyRepeat) Press(event.key);
    }
    // The caret shows for the first half of each period since it last moved: at 0.3 s yes, at 0.7
    // s no. Moving it therefore makes it visible at once.
    const bool showsCaret = _isEditing && Repeat(Time::UnscaledNow() - _caretMovedAt, BlinkPeriod) < BlinkPeriod * 0.5f;
    _label->SetCaret(showsCaret ? std::optional(_caret) : std::nullopt);
}

void TextField::Press(Key key) {
    switch (key) {
        // With the caret at 3 this removes character 2; at 0 it removes nothing.
        case Key::Backspace: return Replace(std::max(_caret - 1, 0), std::min(_caret, 1), "");
        case Key::Delete: return Replace(_caret, 1, "");
        case Key::Left: return MoveCaret(_caret - 1);
        case Key::Right: return MoveCaret(_caret + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(LengthOf(_text));
        case Key::Enter:
        case Key::Escape: return EventSystem::Select(nullptr);
        default: return;
    }
}

void TextField::Replace(int start, int count, std::string_view inserted) {
    std::u32string characters = Text::DecodeUtf8(_text);
    characters.replace(start, count, Text::DecodeUtf8(inserted));
    // An insertion that would pass the limit is dropped whole, not cut short. Deleting is exempt,
    // so text set too long from code can still be shortened.
    if (!inserted.empty() && std::ssize(characters) > _characterLimit) return;
    SetText(Text::EncodeUtf8(characters));
    // Must follow the change of text, as the caret is clamped to the length of the current one.
    MoveCaret(start + LengthOf(inserted));
}

void TextField::MoveCaret(int index) {
    _caret = Clamp(index, 0, LengthOf(_text));
    _caretMovedAt = Time::UnscaledNow();
}

void TextField::EndEdit() {
    // Deselecting and disabling both lead here; clearing the flag first lets the end of an edit be
    // raised only once.
    if (!std::exchange(_isEditing, false)) return;
    _label->SetCaret(std::nullopt);
    OnEndEdit.Raise(std::string(_text));
}

}  // namespace Engine
