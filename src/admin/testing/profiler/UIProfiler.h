#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace Engine {
class Label;
class RectTransform;
}  // namespace Engine

namespace Template::ProfileDisplay {

class ProfileModel;

/// One row of the profiler overlay: a counter's name and its value.
class UIProfilerItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIProfilerItem>& fields);

    void SetLabel(std::string label);
    void SetValue(std::string value);

private:
    Engine::Ref<Engine::Label> _label;
    Engine::Ref<Engine::Label> _value;
};

/// The profiler overlay: a panel that slides in from the side with one page of counters, and a button that takes the
/// values as they are now as the baseline, or drops it.
class UIProfiler : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIProfiler>& fields);

    /// Stays within the first and the last page.
    void OnPageChange(int indexDelta);
    void OnSaveValuePressed();
    void OnShowHidePressed();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;
    void CreateItems();
    void DestroyItems();
    Engine::Routine ShowHide(bool show);

    Engine::Ref<ProfileModel> _profiler;
    Engine::Ref<UIProfilerItem> _itemTemplate;
    Engine::Ref<Engine::Transform> _container;
    Engine::Ref<Engine::Label> _saveButtonText;
    Engine::Ref<Engine::RectTransform> _panel;
    float _hiddenLocalPositionX = 0.0f;
    float _shownLocalPositionX = 0.0f;

    std::map<int, Engine::Ref<UIProfilerItem>> _items;  ///< by the stat's place in the model
    int _page = 0;
    int _maxPage = 2;
    bool _isShown = false;
};

}  // namespace Template::ProfileDisplay
