#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonData;
class SpriteSwitcher;
class StateSwitcher;

/// A gun's rank as rich text: "2", "2-4", "Rank 2", each with or without the rank's icon in front.
namespace CannonDataStringHelper {
std::string GetRank(const CannonData& data);
std::string GetRankFullName(const CannonData& data);
std::string GetRankWithIcon(const CannonData& data);
std::string GetRankFullNameWithIcon(const CannonData& data);
std::string GetRankIco(const CannonData& data);
std::string GetRegularRankIco();
std::string GetPremiumRankIco();
/// A premium gun's extra silver, "+25% silver"; one without a bonus row reads as 0.
std::string GetPremiumBonus(const CannonData& data);
}  // namespace CannonDataStringHelper

/// A gun's name and rank, in the premium or the regular look.
class UICannonNameInfo : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonNameInfo>& fields);

    void SetData(const CannonData& data);

private:
    Engine::Ref<StateSwitcher> stateSwitcher;  ///< "Premium" or "Regular"
    Engine::Ref<Engine::Label> nameLabel;
    Engine::Ref<Engine::Label> rankLabel;
    bool rankFullName = true;
    bool showRankIco = true;
};

/// A gun's kind, premium or regular, its rank number and its bonus.
class UICannonDescription : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonDescription>& fields);

    void SetData(const CannonData& data);

private:
    Engine::Ref<SpriteSwitcher> typeIcoSwitcher;  ///< "Premium" or "Regular"
    Engine::Ref<Engine::Image> typeImage;
    Engine::Ref<Engine::Label> typeText;
    Engine::Ref<Engine::Label> rankText;
    Engine::Ref<Engine::Label> bonusText;
};

/// A gun's rank number and name over a look for a regular, a premium, a premium of several campaigns or a locked gun.
class UICannonNameHeader : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonNameHeader>& fields);

    void SetData(const CannonData& data);

private:
    std::string noneState;
    std::string premiumState;
    std::string premiumMultipleState;
    std::string lockedState;
    Engine::Ref<StateSwitcher> stateSwitcher;
    Engine::Ref<Engine::Label> rankText;
    Engine::Ref<Engine::Label> nameText;
};

}  // namespace GameCore
