#pragma once

#include <string>
#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Object.h"

namespace GameCore {

/// A gun's template, named in content and loaded when it is first asked for: a run shows few of the guns, and a
/// loaded template holds its models for the rest of the run.
class CannonTemplate {
public:
    /// A "templates/..." path, or null for none. Throws a `ContentError` where no such template is.
    static CannonTemplate FromContent(const Engine::ContentNode& path);

    /// None if content named none.
    Engine::Ref<Engine::SceneObject> Load() const;

private:
    std::string _name;  ///< below templates/
};

/// How one gun looks: its pictures and its templates.
class CannonInfo {
public:
    static void Describe(Engine::Fields<CannonInfo>& fields);

    CannonKey Key() const { return {_cannonType, _cannonID}; }
    CannonType Type() const { return _cannonType; }
    int ID() const { return _cannonID; }

    const Engine::Sprite& Ico() const { return _cannonIco; }
    const Engine::Sprite& ShopPremiumIco() const { return _shopPremiumIco; }
    /// The battle gun, whose root carries its `CannonBase`.
    Engine::Ref<Engine::SceneObject> TemplateLOD() const { return _templateLOD.Load(); }
    Engine::Ref<Engine::SceneObject> HangarTemplate() const { return _hangarTemplate.Load(); }

    bool IsLocked() const { return _isLocked; }
    /// Can ever be offered to the player.
    bool IsPlayable() const { return _isPlayable; }

    /// A term. The catalogue takes it from the gun's table row, if it has one.
    const std::string& Name() const { return _name; }
    void SetName(std::string term) { _name = std::move(term); }

private:
    CannonType _cannonType = CannonType::Artillery;
    int _cannonID = 0;
    Engine::Sprite _cannonIco;
    Engine::Sprite _shopPremiumIco;
    CannonTemplate _templateLOD;
    CannonTemplate _hangarTemplate;
    bool _isLocked = false;
    bool _isPlayable = true;
    std::string _name;
};

/// How every gun looks. In the registry. Look-ups throw on an unknown gun or a missing template.
class CannonCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CannonCollection>& fields);
    static Engine::Ref<CannonCollection> Get();

    void OnLoaded() override;
    /// Throws a `DamagedFile` where a gun of the guns' table has no entry, as when the file is cut short: the start
    /// asked for that gun's entry, and waited for good on a step that had failed.
    void RequireEveryGun() const;

    const CannonInfo& GetCannonInfo(CannonKey key) const;
    const CannonInfo& GetCannonInfo(CannonType type, int id) const;
    std::vector<CannonInfo> GetCannonsInfo(CannonType type) const;
    const CannonInfo& BotCannonInfo() const { return _botCannonsInfo; }

    /// For the hangar, and for a battle.
    Engine::Ref<Engine::SceneObject> GetTemplate(CannonType type, int id) const;
    Engine::Ref<Engine::SceneObject> GetLODTemplate(CannonType type, int id) const;

private:
    std::vector<CannonInfo> _cannonsInfo;
    CannonInfo _botCannonsInfo;
};

}  // namespace GameCore
