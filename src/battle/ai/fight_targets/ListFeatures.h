#pragma once

#include "battle/ai/fight_targets/FightTargetSelector.h"

namespace Template::FightTargets {

/// Forbids the targets on its list. Every edit asks the selector to choose again.
class BlackListFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<BlackListFeature>& fields);

    void SetBlackList(const TargetList& blackList);
    /// A target may be listed more than once; each `Remove` takes one away.
    void Add(const TargetRef& target);
    void Remove(const TargetRef& target);
    void ResetBlackList();
    const TargetList& List() const { return _blackList; }

    int CalculateThreat(const TargetRef&, const TargetRef&) override { return 0; }
    bool CheckAttackRecommended(const TargetRef&, const TargetRef&) override { return false; }
    bool CheckAttackForbidden(const TargetRef& target, const TargetRef& currentTarget) override;
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    void Clear() override { ResetBlackList(); }

private:
    TargetList _blackList;
};

/// While its list is not empty, forbids every target that is not on it.
class WhiteListFeature : public FightTargetSelector::FeatureBase {
public:
    static void Describe(Engine::Fields<WhiteListFeature>& fields);

    void SetWhiteList(const TargetList& whiteList);
    void Add(const TargetRef& fightTarget);
    void Remove(const TargetRef& fightTarget);
    void ClearWhiteList();
    const TargetList& List() const { return _whiteList; }

    int CalculateThreat(const TargetRef&, const TargetRef&) override { return 0; }
    bool CheckAttackRecommended(const TargetRef&, const TargetRef&) override { return false; }
    bool CheckAttackForbidden(const TargetRef& target, const TargetRef& currentTarget) override;
    void OnTargetDetected(const TargetRef&) override {}
    void OnTargetLost(const TargetRef&) override {}
    void Clear() override { ClearWhiteList(); }

private:
    TargetList _whiteList;
};

/// The names of the targets' objects, joined with commas.
std::string NamesOf(const TargetList& targets);

}  // namespace Template::FightTargets
