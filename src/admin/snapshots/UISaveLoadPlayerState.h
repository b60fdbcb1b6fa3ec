#pragma once

#include <functional>
#include <vector>

#include "admin/snapshots/SaveLoadPlayerStateKey.h"
#include "engine/scene/Component.h"
#include "toolkit/pools/Poolables.h"

namespace Engine {
class Label;
class TextField;
class Transform;
}  // namespace Engine

namespace GameCore::UI {

using KeyAction = std::function<void(const GameCore::SaveLoadPlayerStateKey&)>;

/// One snapshot in the list: its name, when it was taken and by which version, with load and delete.
class UILoadPlayerStateElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<UILoadPlayerStateElement>& fields);

    void Set(GameCore::SaveLoadPlayerStateKey data, KeyAction onLoad, KeyAction onDelete);
    const GameCore::SaveLoadPlayerStateKey& CurrentData() const { return _currentData; }

    void Load();
    void Delete();

private:
    Engine::Ref<Engine::Label> nameLabel;
    Engine::Ref<Engine::Label> dateLabel;
    Engine::Ref<Engine::Label> versionLabel;
    GameCore::SaveLoadPlayerStateKey _currentData;
    KeyAction OnLoad;
    KeyAction OnDelete;
};

/// The snapshots, newest first, and a field to name a new one.
class UISaveLoadPlayerState : public Engine::Component {
public:
    static void Describe(Engine::Fields<UISaveLoadPlayerState>& fields);

    void Init(const std::vector<GameCore::SaveLoadPlayerStateKey>& keys, std::function<void(const std::string&)> onSave,
              KeyAction onLoad, KeyAction onDelete);
    void UpdateSlots(const std::vector<GameCore::SaveLoadPlayerStateKey>& keys);
    /// Takes a snapshot under the typed name.
    void Save();

protected:
    void OnCreated() override;

private:
    Engine::Ref<UILoadPlayerStateElement> loadPanelTemplate;
    Engine::Ref<Engine::Transform> contentHolder;
    Engine::Ref<Engine::TextField> saveInputField;
    DunmarTools::ListPoolable<UILoadPlayerStateElement> loadPanelsPool;
    std::function<void(const std::string&)> OnSave;
    KeyAction OnLoad;
    KeyAction OnDelete;
};

}  // namespace GameCore::UI
