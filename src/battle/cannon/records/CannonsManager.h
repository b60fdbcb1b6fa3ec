#pragma once

#include "battle/cannon/records/CannonKey.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Static.h"
#include "game/profile/PlayerData.h"

namespace GameCore {

class CannonData;

/// The saved block of the "new" marks on guns. It is stored without the wrapper.
class CannonsMarkers : public PlayerData {
public:
    bool HasMarker(CannonKey key) const { return _markers.ValueOr(key); }
    void SetMarker(CannonKey key, bool isVisible) { _markers[key] = isVisible; }
    /// Of the visible marks.
    int Count() const;

    std::string PrefsKey() const override { return "CannonsNewMarkers"; }
    void Save() override;
    void Load() override;
    /// Forgets the marks too.
    void Clear() override;
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

private:
    Engine::OrderedMap<CannonKey, bool> _markers;
};

/// Keeps the guns on offer in step with the campaign, marks new ones, and says which to recommend.
class CannonsManager : public Engine::Receiver {
public:
    static inline Engine::Static<Engine::Event<CannonKey>> OnCannonBecameAvailable;

    static CannonsManager* Instance();

    /// Records the availability of each playable gun that has none yet, or of all when forced, and loads the marks.
    void Init(int campaignID, bool forceOverride = false);

    bool IsCannonAvailable(CannonKey key) const;
    void SetCannonAvailability(CannonKey key, bool isAvailable);
    Engine::Sprite GetCannonSprite(CannonKey key) const;

    bool HasNewMark(CannonKey key) const { return Markers.HasMarker(key); }
    void SetCannonNewMark(CannonKey key, bool isVisible);
    int NewMarksCount() const { return Markers.Count(); }

    /// Only a gun of a later campaign than the selected one's is ever recommended.
    bool IsRecommendedCannon(const CannonData& cannon) const;

    CannonsMarkers Markers;

private:
    friend class Engine::Static<CannonsManager>;

    CannonsManager();

    void SetCannonsAvailableByCompleteCampaign(int campaign);
};

}  // namespace GameCore
