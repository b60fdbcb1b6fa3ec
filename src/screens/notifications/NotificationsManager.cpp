/*
 * Holds waiting toasts in one queue per priority and lets `OnFrame` show them singly. A frame
 * first checks the pauses, then the toast on show, then the delay, and only then takes the next
 * toast. Pause reasons are kept as life tokens, so one that is destroyed without removing itself
 * stops counting.
 */
#include "screens/notifications/NotificationsManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(NotificationsManager, UIElement);

void NotificationsManager::Describe(Fields<NotificationsManager>& fields) {}

void NotificationsManager::AddToQueue(const Ref<NotificationElement>& element) {
    if (!element) return;
    // A priority of 12 is filed under 10, since `OnFrame` starts its search at `MaxPriority`.
    notificationQueue[std::min(element->Priority(), MaxPriority)].push_back(element);
}

void NotificationsManager::ClearQueue() {
    TryCloseCurrentNotification();
    for (int priority = 0; priority <= MaxPriority; priority++) notificationQueue[priority].clear();
}

void NotificationsManager::DropGoneReasons() {
    std::erase_if(pauseReasons, [](const LifeToken& reason) { return !reason.IsAlive(); });
}

static bool SameReason(const LifeToken& listed, const Receiver* reason) {
    return listed.Get() == reason->Token().Get();
}

void NotificationsManager::AddPauseReason(const Receiver* reason) {
    DropGoneReasons();
    // A null or already listed reason changes nothing: the delay isn't restarted and the toast
    // stays.
    if (!reason || std::ranges::any_of(pauseReasons, [&](const auto& listed) { return SameReason(listed, reason); }))
        return;
    pauseReasons.push_back(reason->Token());
    showDelayTimer = 0;
    // The toast closed here has already left its queue and isn't put back.
    TryCloseCurrentNotification();
}

void NotificationsManager::RemovePauseReason(const Receiver* reason) {
    DropGoneReasons();
    if (!reason) return;
    const auto found =
        std::ranges::find_if(pauseReasons, [&](const auto& listed) { return SameReason(listed, reason); });
    if (found == pauseReasons.end()) return;
    pauseReasons.erase(found);
    // The delay starts afresh after a removal, so a toast doesn't pop up in the very frame that a
    // screen goes away.
    showDelayTimer = 0;
}

bool NotificationsManager::IsPaused() {
    DropGoneReasons();
    return !pauseReasons.empty();
}

void NotificationsManager::TryCloseCurrentNotification() {
    if (!currentNotification) return;
    currentNotification->GetObject()->SetActive(false);
    currentNotification = nullptr;
}

void NotificationsManager::OnDisabled() {
    TryCloseCurrentNotification();
    showDelayTimer = 0;
}

void NotificationsManager::OnFrame() {
    if (IsPaused()) return;
    if (currentNotification) {
        if (currentNotification->IsShowing()) return;
        currentNotification = nullptr;
    }
    // The timer isn't reset when a toast ends, so queued toasts follow one another without this
    // wait.
    if (showDelayTimer < ShowDelay) {
        showDelayTimer += Time::Delta();
        return;
    }
    for (int priority = MaxPriority; priority >= 1; priority--) {
        auto queue = notificationQueue.find(priority);
        if (queue == notificationQueue.end() || queue->second.empty()) continue;
        const Ref<NotificationElement> next = queue->second.front();
        queue->second.pop_front();
        // A toast that is gone by its turn is discarded.
        if (!next) continue;
        currentNotification = next;
        next->Show();
        return;
    }
}

}  // namespace GameCore
