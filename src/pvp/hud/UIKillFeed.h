#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/core/Color.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Label;
}
namespace Template::Tools {
class UITweenList;
}

namespace GameCore {

class IPvpMatchContext;
class PvpPlayer;

/// One line of the kill feed: who destroyed whom.
class UIKillFeedEntry : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIKillFeedEntry>& fields);

    void Set(const std::string& killerName, Engine::Color killerColor, const std::string& victimName,
             Engine::Color victimColor);

private:
    Engine::Ref<Engine::Label> _killerNameText;
    Engine::Ref<Engine::Label> _victimNameText;
};

/// Entries that have hidden, kept for the next kills.
class KillFeedEntryPool {
public:
    static constexpr size_t MaxReleased = 10000;

    KillFeedEntryPool(Engine::Ref<UIKillFeedEntry> entryTemplate, Engine::Ref<Engine::Transform> parent,
                      int defaultCapacity);

    /// A released entry, or a new one under the parent.
    Engine::Ref<UIKillFeedEntry> Get();
    /// Puts it back under the parent; past the limit it is destroyed instead.
    void Release(const Engine::Ref<UIKillFeedEntry>& entry);
    void Clear();

private:
    Engine::Ref<UIKillFeedEntry> _template;
    Engine::Ref<Engine::Transform> _parent;
    std::vector<Engine::Ref<UIKillFeedEntry>> _released;
};

/// The last kills of a match, newest on top; each goes after a few seconds.
class UIKillFeed : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIKillFeed>& fields);

    /// Follows the match's kills while enabled; a later call follows another match.
    void Set(const Engine::Ref<IPvpMatchContext>& matchContext);

    /// The entries shown, oldest first.
    int ActiveEntriesCount() const { return static_cast<int>(_activeEntries.size()); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    struct ActiveEntry {
        Engine::Ref<UIKillFeedEntry> entry;
        float addedAt = 0;  ///< s, scaled clock
    };

    void Subscribe();
    void Unsubscribe();
    void OnPlayerKilled(const Engine::Ref<PvpPlayer>& victim, const DamagePtr& damage,
                        const Engine::Ref<PvpPlayer>& killer);
    std::string NameOf(const Engine::Ref<PvpPlayer>& player) const;
    Engine::Color ColorOf(const Engine::Ref<PvpPlayer>& player) const;
    KillFeedEntryPool& Pool();
    void RemoveOldest();

    Engine::Ref<Template::Tools::UITweenList> _tweenList;
    Engine::Ref<UIKillFeedEntry> _killFeedEntryTemplate;
    std::deque<ActiveEntry> _activeEntries;
    int _maxEntriesCount = 3;
    float _entryLifetimeSec = 3;  ///< s
    Engine::Color _playerColor{0, 1, 0, 1};
    std::unique_ptr<KillFeedEntryPool> _killFeedEntryPoolCache;
    Engine::Ref<IPvpMatchContext> _matchContext;
    bool _subscribed = false;
};

}  // namespace GameCore
