/*
 * Imitates a phone's notification service in memory: a map from notification id to fire time holds
 * what has been posted. A post needs a known channel. Status comes from comparing the stored time
 * with the clock, so nothing has to run when a notification falls due.
 */
#include "platform/Notifications.h"

#include "engine/core/Ref.h"
#include "platform/Deferred.h"

using namespace Engine;

namespace Platform {

std::shared_ptr<INotifications> INotifications::MakeDefault() { return std::make_shared<NotificationsStandIn>(); }

void NotificationsStandIn::RequestPermission(std::string_view permission, std::function<void(bool)> onAnswer) {
    _recorder.Record("RequestPermission", {{"permission", permission}});
    // The object may be gone when the answer comes; then neither its flag is touched nor
    // `onAnswer` called. `grantsPermission` is read at that moment, so a change made after asking
    // still counts.
    AnswerNextFrame([self = Ref<NotificationsStandIn>(this), onAnswer] {
        if (!self) return;
        self->_isGranted = self->grantsPermission;
        onAnswer(self->_isGranted);
    });
}

void NotificationsStandIn::RegisterChannel(const Channel& channel) {
    _recorder.Record("RegisterChannel", {{"id", channel.id}, {"name", channel.name}});
    _channels[channel.id] = channel;
}

void NotificationsStandIn::DeleteChannel(const std::string& channelId) {
    _recorder.Record("DeleteChannel", {{"id", channelId}});
    // Fire times stored through the channel stay, so GetStatus still knows those notifications.
    _channels.erase(channelId);
}

INotifications::Status NotificationsStandIn::GetStatus(int id) const {
    const auto found = _fireTimes.find(id);
    if (found == _fireTimes.end()) return Status::Unknown;
    // A fire time equal to the present moment already counts as delivered.
    return found->second > DateTime::Now() ? Status::Scheduled : Status::Delivered;
}

void NotificationsStandIn::Send(int id, const Notification& notification, const std::string& channelId) {
    Schedule("Send", id, notification, channelId);
}

// Differs from Send only in the recorded name: an id not yet known is added, not refused.
void NotificationsStandIn::UpdateScheduled(int id, const Notification& notification, const std::string& channelId) {
    Schedule("UpdateScheduled", id, notification, channelId);
}

void NotificationsStandIn::Schedule(std::string_view call, int id, const Notification& notification,
                                    const std::string& channelId) {
    // A phone drops what is posted on a channel that it does not know.
    if (!HasChannel(channelId)) return;

    _recorder.Record(call, {{"id", id},
                            {"channel", channelId},
                            {"title", notification.title},
                            {"text", notification.text},
                            {"fireTime", notification.fireTime.ToString()},
                            {"smallIcon", notification.smallIcon}});
    // An id posted again keeps a single entry, with the newer time.
    _fireTimes[id] = notification.fireTime;
}

void NotificationsStandIn::Cancel(int id) {
    _recorder.Record("Cancel", {{"id", id}});
    // The id becomes Unknown to GetStatus, even if it had been delivered.
    _fireTimes.erase(id);
}

void NotificationsStandIn::CancelAllScheduled() {
    _recorder.Record("CancelAllScheduled");
    // The clock is read once, so all entries are judged against the same moment. Delivered ones
    // stay and keep their status.
    std::erase_if(_fireTimes, [now = DateTime::Now()](const auto& entry) { return entry.second > now; });
}

}  // namespace Platform
