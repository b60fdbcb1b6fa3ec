#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/units/UnitName.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Curve.h"
#include "engine/scene/Object.h"
#include "game/campaign/MissionKey.h"

namespace GameCore {

enum class EMissionResult { Win, Lose };
ENUM_NAMES(EMissionResult, Win, Lose);

enum class MainTargetType { None, Base, Convoy };
ENUM_NAMES(MainTargetType, None, Base, Convoy);

enum class MessagePresetType { Neutral, Positive, Negative, Warning };
ENUM_NAMES(MessagePresetType, Neutral, Positive, Negative, Warning);

/// The look of the result screen for one outcome.
struct MissionResultPreset {
    static void Describe(Engine::Fields<MissionResultPreset>& fields);

    EMissionResult missionResult = EMissionResult::Win;
    Engine::Sprite headerBackground;
    Engine::Gradient backgroundGradient;
    Engine::Sprite medal;
};

/// The backgrounds of battle messages.
class MessagePresets {
public:
    struct Preset {
        static void Describe(Engine::Fields<Preset>& fields);

        MessagePresetType type = MessagePresetType::Neutral;
        Engine::Sprite backSprite;
    };

    static void Describe(Engine::Fields<MessagePresets>& fields);

    /// The fallback for a type without a preset.
    const Preset& GetPreset(MessagePresetType type) const;

private:
    Preset _fallback;
    std::vector<Preset> _presets;
};

/// The pictures that code picks by a key. In the registry. An unknown key gives no picture.
class ArtCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ArtCollection>& fields);

    /// The sprite of that name in the folder of icons.
    Engine::Sprite GetIconSprite(std::string_view key) const;
    Engine::Sprite GetConditionSprite(const std::string& key) const;
    Engine::Sprite GetCampaignFlag(int campaign) const;
    Engine::Sprite GetMissionModeIcon(MissionMode mode) const;
    Engine::Sprite GetUnitIcon(UnitName unitName) const;
    Engine::Sprite GetMainTargetIcon(MainTargetType type) const;
    const MissionResultPreset* GetMissionResultSprites(EMissionResult result) const;

    GameCore::MessagePresets MessagePresets;

private:
    std::string iconsAtlas;  ///< a folder of content/sprites/
    std::map<std::string, Engine::Sprite> conditionIcons;
    std::map<int, Engine::Sprite> campaignFlags;
    std::map<MissionMode, Engine::Sprite> missionModeIcons;
    std::map<UnitName, Engine::Sprite> unitSpritesIcons;
    std::vector<MissionResultPreset> missionResultIcons;
    std::map<MainTargetType, Engine::Sprite> mainTargetIcons;
};

}  // namespace GameCore
