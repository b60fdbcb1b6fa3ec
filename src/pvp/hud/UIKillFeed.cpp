/*
 * Shows a line for each kill that has a killer and recycles the lines. A kill event takes an entry
 * from the pool, fills it, queues it by time and puts it at the top of the animated list. An entry
 * leaves the queue when the list is full or its time is up, then hides, and returns to the pool
 * only once hidden. The subscription follows both the match context and the enabled state, with
 * one flag keeping it single.
 */
#include "pvp/hud/UIKillFeed.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "toolkit/text/Loc.h"
#include "ui/tweens/UITweenList.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIKillFeedEntry, UIElementAnimated);
REGISTER_TYPE(UIKillFeed, Component);

void UIKillFeedEntry::Describe(Fields<UIKillFeedEntry>& fields) {
    fields.Required("killerNameText", &UIKillFeedEntry::_killerNameText)
        .Required("victimNameText", &UIKillFeedEntry::_victimNameText);
}

void UIKillFeedEntry::Set(const std::string& killerName, Color killerColor, const std::string& victimName,
                          Color victimColor) {
    _killerNameText->SetText(killerName);
    _killerNameText->SetColor(killerColor);
    _victimNameText->SetText(victimName);
    _victimNameText->SetColor(victimColor);
}

KillFeedEntryPool::KillFeedEntryPool(Ref<UIKillFeedEntry> entryTemplate, Ref<Transform> parent, int defaultCapacity)
    : _template(std::move(entryTemplate)), _parent(std::move(parent)) {
    // The capacity is only a reservation; a negative value is taken as 0, since converting it to
    // size_t would give a huge number.
    _released.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
}

Ref<UIKillFeedEntry> KillFeedEntryPool::Get() {
    // The entry released last is reused first. Those whose object no longer exists are dropped on
    // the way, and a new one is made only when none is left.
    while (!_released.empty()) {
        const Ref<UIKillFeedEntry> entry = _released.back();
        _released.pop_back();
        if (entry) return entry;
    }
    const Ref<UIKillFeedEntry> entry = Instantiate(_template, _parent);
    // A new entry starts inactive, so its template text is not seen before Set has filled it and
    // Show has been called.
    entry->GetObject()->SetActive(false);
    return entry;
}

void KillFeedEntryPool::Release(const Ref<UIKillFeedEntry>& entry) {
    if (!entry) return;
    if (_released.size() >= MaxReleased) return Destroy(entry->GetObject());
    // The false argument keeps the entry's local placement instead of preserving its position in
    // the world.
    entry->GetTransform()->SetParent(_parent, false);
    _released.push_back(entry);
}

void KillFeedEntryPool::Clear() { _released.clear(); }

void UIKillFeed::Describe(Fields<UIKillFeed>& fields) {
    fields.Required("tweenList", &UIKillFeed::_tweenList)
        .Required("killFeedEntryTemplate", &UIKillFeed::_killFeedEntryTemplate)
        .Add("maxEntriesCount", &UIKillFeed::_maxEntriesCount)
        .Add("entryLifetimeSec", &UIKillFeed::_entryLifetimeSec)
        .Add("playerColor", &UIKillFeed::_playerColor);
}

void UIKillFeed::Set(const Ref<IPvpMatchContext>& matchContext) {
    // This has to come before the context is replaced, because unsubscribing uses the stored
    // context to find the event.
    Unsubscribe();
    _matchContext = matchContext;
    // While the feed is disabled the context is only stored, and OnEnabled subscribes later.
    if (IsActiveAndEnabled()) Subscribe();
}

void UIKillFeed::OnEnabled() {
    if (_matchContext) Subscribe();
}

void UIKillFeed::OnDisabled() { Unsubscribe(); }

void UIKillFeed::OnDestroyed() {
    if (_killFeedEntryPoolCache) _killFeedEntryPoolCache->Clear();
}

void UIKillFeed::Subscribe() {
    // Set and OnEnabled can both get here for the same match; the flag stops a kill from being
    // listed twice.
    if (_subscribed) return;
    _subscribed = true;
    _matchContext->PlayerKilledEvent.Subscribe(this, &UIKillFeed::OnPlayerKilled);
}

void UIKillFeed::Unsubscribe() {
    // The exchange clears the flag and returns its old value, so a repeated call, such as
    // OnDisabled after Set, does nothing.
    if (!std::exchange(_subscribed, false)) return;
    Engine::Unsubscribe(_matchContext, &IPvpMatchContext::PlayerKilledEvent, this, &UIKillFeed::OnPlayerKilled);
}

KillFeedEntryPool& UIKillFeed::Pool() {
    // The pool is made on first use, when the template and the list have already been read from
    // the content.
    if (!_killFeedEntryPoolCache) {
        _killFeedEntryPoolCache = std::make_unique<KillFeedEntryPool>(_killFeedEntryTemplate,
                                                                      _tweenList->GetTransform(), _maxEntriesCount + 1);
    }
    return *_killFeedEntryPoolCache;
}

std::string UIKillFeed::NameOf(const Ref<PvpPlayer>& player) const {
    // The observed player is shown by a localised word and not by name. Another player without
    // init data gets an empty name.
    if (player == _matchContext->ObservablePlayer()) return Loc::Get("PVP/You");
    const auto& initData = player->InitData();
    return initData ? initData->PlayerName() : std::string();
}

Color UIKillFeed::ColorOf(const Ref<PvpPlayer>& player) const {
    return player == _matchContext->ObservablePlayer() ? _playerColor : Color::White;
}

void UIKillFeed::OnPlayerKilled(const Ref<PvpPlayer>& victim, const DamagePtr&, const Ref<PvpPlayer>& killer) {
    // A death without a killer gets no line.
    if (!killer) return;
    const Ref<UIKillFeedEntry> entry = Pool().Get();
    entry->Set(NameOf(killer), ColorOf(killer), NameOf(victim), ColorOf(victim));
    // Entries are added in time order, so the front is the oldest, which OnFrame and RemoveOldest
    // both rely on.
    _activeEntries.push_back({entry, Time::Now()});
    // The entry just added counts, so one fewer than the maximum stays listed.
    if (static_cast<int>(_activeEntries.size()) == _maxEntriesCount) RemoveOldest();
    _tweenList->PrependElement(entry->GetTransform());
    entry->Show();
}

void UIKillFeed::OnFrame() {
    if (_activeEntries.empty()) return;
    // Looking at the front is enough, and at most one entry expires in a frame. With a lifetime of
    // 3, an entry added at 10 goes on the first frame at 13 or later.
    if (Time::Now() - _activeEntries.front().addedAt >= _entryLifetimeSec) RemoveOldest();
}

void UIKillFeed::RemoveOldest() {
    // The reference is copied out first, because pop_front destroys the element that holds it.
    const Ref<UIKillFeedEntry> entry = _activeEntries.front().entry;
    _activeEntries.pop_front();
    if (!entry) return;
    _tweenList->RemoveElement(entry->GetTransform());
    // The entry goes back to the pool only after it has hidden, so a new kill cannot take one that
    // is still fading. The feed may be gone by then, hence the check. The action is set before
    // Hide so that it is in place however soon hiding ends.
    entry->ActionAfterHide = [feed = Ref<UIKillFeed>(this), entry] {
        if (feed) feed->Pool().Release(entry);
    };
    entry->Hide();
}

}  // namespace GameCore
