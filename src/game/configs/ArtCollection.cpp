/*
 * Looks up pictures by key in tables that the Describe methods bind to named content fields. The
 * getters over maps share SpriteOf, which answers an unknown key with an empty sprite, while icons
 * asked for by name are sought as files. Message backgrounds come with a fallback preset, and a
 * mission result without a row gives a null pointer.
 */
#include "game/configs/ArtCollection.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "game/configs/SheetDataAsset.h"

namespace GameCore {

using namespace Engine;

namespace {

template <class Key>
Sprite SpriteOf(const std::map<Key, Sprite>& sprites, const Key& key) {
    const auto entry = sprites.find(key);
    return entry == sprites.end() ? Sprite() : entry->second;
}

}  // namespace

void MissionResultPreset::Describe(Fields<MissionResultPreset>& fields) {
    // The lookup by outcome matches on this field, so it may not be left out: the member's
    // default, Win, would pass the row off as the one for a victory.
    fields.Required("missionResult", &MissionResultPreset::missionResult)
        .Add("headerBackground", &MissionResultPreset::headerBackground)
        .Add("backgroundGradient", &MissionResultPreset::backgroundGradient)
        .Add("medal", &MissionResultPreset::medal);
}

void MessagePresets::Preset::Describe(Fields<Preset>& fields) {
    fields.Add("type", &Preset::type).Add("backSprite", &Preset::backSprite);
}

void MessagePresets::Describe(Fields<MessagePresets>& fields) {
    fields.Add("fallback", &MessagePresets::_fallback).Add("presets", &MessagePresets::_presets);
}

const MessagePresets::Preset& MessagePresets::GetPreset(MessagePresetType type) const {
    // Duplicates are looked for here and not at load, so a type entered twice goes unnoticed until
    // that type is asked for.
    if (std::ranges::count(_presets, type, &Preset::type) > 1)
        throw std::logic_error(fmt::format("Two message presets are {}", type));
    const Preset* preset = FindRow(_presets, type, &Preset::type);
    return preset ? *preset : _fallback;
}

REGISTER_TYPE(ArtCollection, DataAsset);

void ArtCollection::Describe(Fields<ArtCollection>& fields) {
    fields.Required("iconsAtlas", &ArtCollection::iconsAtlas)
        .Add("conditionIcons", &ArtCollection::conditionIcons)
        .Add("campaignFlags", &ArtCollection::campaignFlags)
        .Add("missionModeIcons", &ArtCollection::missionModeIcons)
        .Add("unitSpritesIcons", &ArtCollection::unitSpritesIcons)
        .Add("missionResultIcons", &ArtCollection::missionResultIcons)
        .Add("mainTargetIcons", &ArtCollection::mainTargetIcons)
        .Add("MessagePresets", &ArtCollection::MessagePresets);
}

Sprite ArtCollection::GetIconSprite(std::string_view key) const {
    // With iconsAtlas set to icons and the key gold, the name is icons/gold and the file looked
    // for is sprites/icons/gold.svg. The extension belongs to the check alone; Load takes the bare
    // name.
    const std::string name = fmt::format("{}/{}", iconsAtlas, key);
    return Content::Exists("sprites/" + name + ".svg") ? Sprite::Load(name) : Sprite();
}

Sprite ArtCollection::GetConditionSprite(const std::string& key) const { return SpriteOf(conditionIcons, key); }

Sprite ArtCollection::GetCampaignFlag(int campaign) const { return SpriteOf(campaignFlags, campaign); }

Sprite ArtCollection::GetMissionModeIcon(MissionMode mode) const { return SpriteOf(missionModeIcons, mode); }

Sprite ArtCollection::GetUnitIcon(UnitName unitName) const { return SpriteOf(unitSpritesIcons, unitName); }

Sprite ArtCollection::GetMainTargetIcon(MainTargetType type) const { return SpriteOf(mainTargetIcons, type); }

// The pointer leads into this collection's own list and may be null, so test it before use.
const MissionResultPreset* ArtCollection::GetMissionResultSprites(EMissionResult result) const {
    return FindRow(missionResultIcons, result, &MissionResultPreset::missionResult);
}

}  // namespace GameCore
