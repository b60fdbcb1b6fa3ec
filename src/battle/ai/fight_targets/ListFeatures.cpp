/*
 * Steers the choice by two lists that callers edit: one forbids what it holds, the other what it
 * lacks. Both features can only veto. They add no threat and recommend nothing, so another feature
 * has to recommend a target before it can be picked. An edit changes the list first, then raises
 * the update request, so a selection made in response sees the new list.
 */
#include "battle/ai/fight_targets/ListFeatures.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace Template::FightTargets {
namespace {

bool Listed(const TargetList& list, const TargetRef& target) { return std::ranges::count(list, target) > 0; }

/// Takes away the first occurrence.
bool RemoveOne(TargetList& list, const TargetRef& target) {
    // Duplicates are allowed, so a target may stay listed after a removal: taking A from A, B, A
    // leaves B, A.
    const auto found = std::ranges::find(list, target);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

std::string NamesOf(const TargetList& targets) {
    std::string names;
    for (const auto& target : targets) names += (names.empty() ? "" : ", ") + NameOf(target);
    return names;
}

REGISTER_TYPE(BlackListFeature, FightTargetSelector::FeatureBase);

void BlackListFeature::Describe(Fields<BlackListFeature>&) {}

void BlackListFeature::SetBlackList(const TargetList& blackList) {
    _blackList = blackList;
    UpdateRequestedEvent.Raise();
    Log([&] { return "Set black list " + NamesOf(blackList); });
}

void BlackListFeature::Add(const TargetRef& target) {
    _blackList.push_back(target);
    UpdateRequestedEvent.Raise();
    Log([&] { return "Added " + NameOf(target) + " to black list"; });
}

void BlackListFeature::Remove(const TargetRef& target) {
    // Removing an unlisted target changes nothing, so it causes neither a request nor a log line.
    if (!RemoveOne(_blackList, target)) return;
    UpdateRequestedEvent.Raise();
    Log([&] { return "Removed " + NameOf(target) + " from black list"; });
}

void BlackListFeature::ResetBlackList() {
    _blackList.clear();
    UpdateRequestedEvent.Raise();
    Log([] { return std::string("Black list reset"); });
}

bool BlackListFeature::CheckAttackForbidden(const TargetRef& target, const TargetRef&) {
    return Listed(_blackList, target);
}

REGISTER_TYPE(WhiteListFeature, FightTargetSelector::FeatureBase);

void WhiteListFeature::Describe(Fields<WhiteListFeature>&) {}

void WhiteListFeature::SetWhiteList(const TargetList& whiteList) {
    _whiteList = whiteList;
    UpdateRequestedEvent.Raise();
    Log([&] { return "Set white list " + NamesOf(whiteList); });
}

void WhiteListFeature::Add(const TargetRef& fightTarget) {
    _whiteList.push_back(fightTarget);
    UpdateRequestedEvent.Raise();
    Log([&] { return "Added to white list " + NameOf(fightTarget); });
}

void WhiteListFeature::Remove(const TargetRef& fightTarget) {
    if (!RemoveOne(_whiteList, fightTarget)) return;
    UpdateRequestedEvent.Raise();
    Log([&] { return "Removed from white list " + NameOf(fightTarget); });
}

void WhiteListFeature::ClearWhiteList() {
    _whiteList.clear();
    UpdateRequestedEvent.Raise();
    Log([] { return std::string("White list reset"); });
}

bool WhiteListFeature::CheckAttackForbidden(const TargetRef& target, const TargetRef&) {
    // With only A listed, B is forbidden. Removing A empties the list and lifts the ban, while
    // adding a first target to an empty list forbids the others at once.
    return !_whiteList.empty() && !Listed(_whiteList, target);
}

}  // namespace Template::FightTargets
