#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "ui/elements/UIElement.h"

namespace GameCore {

/// A toast that the `NotificationsManager` shows in its turn.
class NotificationElement : public Engine::Component {
public:
    virtual bool IsShowing() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// From 1 to `NotificationsManager::MaxPriority`; higher ones go first.
    virtual int Priority() const = 0;
};

/// Shows toasts one at a time over the hangar, by priority, while nothing that must stay uncovered is up.
class NotificationsManager : public UIElement {
public:
    static constexpr int MaxPriority = 10;
    static constexpr float ShowDelay = 0.5f;  ///< s after a start or a change of the pauses

    static void Describe(Engine::Fields<NotificationsManager>& fields);

    /// A higher priority than the highest is filed as the highest.
    void AddToQueue(const Engine::Ref<NotificationElement>& element);
    void ClearQueue();
    /// Whatever must not be covered, a screen or a state, until it removes itself or is gone. Closes the toast shown.
    void AddPauseReason(const Engine::Receiver* reason);
    void RemovePauseReason(const Engine::Receiver* reason);
    void TryCloseCurrentNotification();

    bool IsPaused();
    const Engine::Ref<NotificationElement>& CurrentNotification() const { return currentNotification; }

protected:
    void OnDisabled() override;
    void OnFrame() override;

private:
    void DropGoneReasons();

    std::map<int, std::deque<Engine::Ref<NotificationElement>>> notificationQueue;
    std::vector<Engine::LifeToken> pauseReasons;
    Engine::Ref<NotificationElement> currentNotification;
    float showDelayTimer = 0.0f;  ///< s
};

}  // namespace GameCore
