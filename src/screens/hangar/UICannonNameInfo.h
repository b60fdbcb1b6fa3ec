#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

class CannonData;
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

}  // namespace GameCore
