#pragma once

#include "engine/canvas/controls/Button.h"

namespace Engine {

class Label;

/// One choice out of a list that opens over everything else.
class Dropdown final : public Control, public IClickHandler {
public:
    static void Describe(Fields<Dropdown>& fields);

    const std::vector<std::string>& Options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);

    /// The index of the chosen option; 0 while there are none.
    int Value() const { return _value; }
    /// Clamped to the options.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    void OnPointerClick(const PointerEvent& event) override;

    Event<int> OnChanged;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Open();
    void Close();
    void AddItem(int index);
    void AddBlocker();
    void KeepListOnScreen();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    Ref<RectTransform> _list;  ///< Inactive until it is opened.
    Ref<Button> _item;         ///< Inactive, with a label below it; copied beside itself for each option.

    std::vector<Ref<SceneObject>> _openParts;
    Vector3 _listShift;
};

}  // namespace Engine
