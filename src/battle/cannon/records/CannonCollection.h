#pragma once

#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Object.h"

namespace GameCore {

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
    const Engine::Ref<Engine::SceneObject>& TemplateLOD() const { return _templateLOD; }
    const Engine::Ref<Engine::SceneObject>& HangarTemplate() const { return _hangarTemplate; }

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
    Engine::Ref<Engine::SceneObject> _templateLOD;
    Engine::Ref<Engine::SceneObject> _hangarTemplate;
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
