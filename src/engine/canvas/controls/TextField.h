#pragma once

#include "engine/canvas/controls/Control.h"
#include "engine/input/Key.h"

namespace Engine {

class Label;

/// One line that the player types while it is selected. Enter, Escape or a press elsewhere ends the edit.
class TextField final : public Control {
public:
    static void Describe(Fields<TextField>& fields);

    /// Keys are text then, and press nothing.
    static bool IsAnyEditing();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

    Event<const std::string&> OnChanged;
    Event<const std::string&> OnEndEdit;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void Press(Key key);
    /// Puts `inserted` in the place of `count` characters from `start` on, and the caret after it.
    void Replace(int start, int count, std::string_view inserted);
    void MoveCaret(int index);
    void EndEdit();

    std::string _text;
    Ref<Label> _label;
    Ref<SceneObject> _placeholder;  ///< Active while the text is empty.
    int _characterLimit = 64;

    bool _isEditing = false;
    int _caret = 0;
    float _caretMovedAt = 0.0f;  ///< unscaled s
};

}  // namespace Engine
