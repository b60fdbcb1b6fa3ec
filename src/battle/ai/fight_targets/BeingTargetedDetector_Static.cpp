/*
 * Keeps, for each active detector, the list of other owners whose selectors aim at its own owner.
 * The detectors share a class-wide map from owner to selector and two class-wide events for coming
 * and going. A new detector registers itself, catches up with the selectors already there and then
 * announces itself so that the others follow its selector. After that, the selectors' target
 * changes drive the lists.
 */
#include "battle/ai/fight_targets/BeingTargetedDetector_Static.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;

namespace Template::FightTargets {

REGISTER_TYPE(BeingTargetedDetector_Static, BeingTargetedDetectorBase);

void BeingTargetedDetector_Static::Describe(Fields<BeingTargetedDetector_Static>& fields) {
    using Detector = BeingTargetedDetector_Static;
    fields.Add("ownerFightTarget", &Detector::_ownerFightTarget).Add("targetSelector", &Detector::_targetSelector);
}

// Looks the target up on first use and keeps it. A failed lookup throws and is not kept, so the
// next call tries again.
TargetRef BeingTargetedDetector_Static::Owner() const {
    if (!_owner) {
        _owner = _ownerFightTarget ? _ownerFightTarget->Get<IFightTarget>() : nullptr;
        if (!_owner) {
            throw std::invalid_argument(fmt::format("На объекте {} нет компонента IFightTarget",
                                                    _ownerFightTarget ? _ownerFightTarget->Name() : "(не задан)"));
        }
    }
    return _owner;
}

void BeingTargetedDetector_Static::OnEnabled() {
    // Kept so that `OnDisabled` erases the same key and the other detectors can still tell whose
    // entry has gone.
    _registeredAs = Owner();
    const Ref<IFightTargetSelector> ownSelector = _targetSelector;
    // Without this check `insert_or_assign` would silently replace the other detector's entry.
    if (_activeTargetSelectors->contains(_registeredAs)) {
        throw std::invalid_argument("Two active being-targeted detectors share the owner " +
                                    _registeredAs->GetTransform()->GetObject()->Name());
    }
    // Must come before the event below, because the others find the hunter by looking up its
    // selector in this map. A null selector is registered too: such an owner can be hunted but
    // does not hunt.
    _activeTargetSelectors->insert_or_assign(_registeredAs, ownSelector);
    DetectorAddedEvent->Subscribe(this, &BeingTargetedDetector_Static::OnDetectorAdded);
    DetectorRemovedEvent->Subscribe(this, &BeingTargetedDetector_Static::OnDetectorRemoved);
    // A copy, since listeners to `HunterAddedEvent` may enable or disable detectors and so change
    // the map during the loop.
    const Registry registered = *_activeTargetSelectors;
    for (const auto& [owner, selector] : registered) {
        if (owner == _registeredAs || !selector) continue;
        Follow(selector);
        // The subscription reports later changes only, so the present target is fed in by hand.
        OnTargetChanged(selector, selector->CurrentTarget());
    }
    DetectorAddedEvent->Raise(this);
}

void BeingTargetedDetector_Static::OnDisabled() {
    _activeTargetSelectors->erase(_registeredAs);
    DetectorAddedEvent->Unsubscribe(this, &BeingTargetedDetector_Static::OnDetectorAdded);
    DetectorRemovedEvent->Unsubscribe(this, &BeingTargetedDetector_Static::OnDetectorRemoved);
    for (const auto& [owner, selector] : *_activeTargetSelectors) StopFollowing(selector);
    // Emptied without raising `HunterRemovedEvent`.
    _currentHunters.clear();
    _hunters.clear();
    DetectorRemovedEvent->Raise(this);
}

void BeingTargetedDetector_Static::Follow(const Ref<IFightTargetSelector>& selector) {
    // Following the same selector again thus leaves a single subscription.
    StopFollowing(selector);
    selector->TargetChangedEvent.Subscribe(this, &BeingTargetedDetector_Static::OnTargetChanged);
}

void BeingTargetedDetector_Static::StopFollowing(const Ref<IFightTargetSelector>& selector) {
    Engine::Unsubscribe(selector, &IFightTargetSelector::TargetChangedEvent, this,
                        &BeingTargetedDetector_Static::OnTargetChanged);
}

// If A aims at B and then at C, B's detector adds A on the first change and removes it on the
// second. Choosing B again in between raises nothing.
void BeingTargetedDetector_Static::OnTargetChanged(Ref<IFightTargetSelector> selector, TargetRef newTarget) {
    const TargetRef hunter = Template::Tools::Extensions::GetKey(*_activeTargetSelectors, selector);
    if (hunter == Owner()) return;
    if (newTarget == Owner()) {
        if (_currentHunters.contains(hunter)) return;
        _currentHunters.insert_or_assign(hunter, selector);
        _hunters.push_back(hunter);
        HunterAddedEvent.Raise(this, hunter);
    } else {
        RemoveHunter(hunter);
    }
}

void BeingTargetedDetector_Static::RemoveHunter(const TargetRef& hunter) {
    // Target changes of selectors that never aimed at this owner end here, without an event.
    if (!_currentHunters.erase(hunter)) return;
    std::erase(_hunters, hunter);
    HunterRemovedEvent.Raise(this, hunter);
}

void BeingTargetedDetector_Static::OnDetectorAdded(Ref<BeingTargetedDetector_Static> detector) {
    if (detector == this || !detector->_targetSelector) return;
    Follow(detector->_targetSelector);
    OnTargetChanged(detector->_targetSelector, detector->_targetSelector->CurrentTarget());
}

void BeingTargetedDetector_Static::OnDetectorRemoved(Ref<BeingTargetedDetector_Static> detector) {
    if (detector == this) return;
    if (detector->_targetSelector) StopFollowing(detector->_targetSelector);
    // The registry entry is already erased by now, so the hunter comes from the detector itself.
    RemoveHunter(detector->_registeredAs);
}

}  // namespace Template::FightTargets
