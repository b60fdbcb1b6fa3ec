#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Receiver.h"
#include "platform/Recorder.h"
#include "platform/Service.h"

namespace Platform {

/// The system's local notifications, and the permission to post them.
class INotifications : public Service<INotifications> {
public:
    enum class Importance { None, Low, Default, High };

    enum class Status {
        Unavailable,  ///< the system cannot tell
        Unknown,      ///< there is no such notification
        Scheduled,
        Delivered,  ///< shown, and still in the tray
    };

    struct Channel {
        std::string id;
        std::string name;
        Importance importance = Importance::Default;
        std::string description;
    };

    struct Notification {
        std::string title;
        std::string text;
        Engine::DateTime fireTime;  ///< local
        std::string smallIcon;      ///< a sprite of sprites/notifications/
    };

    static std::shared_ptr<INotifications> MakeDefault();

    /// The system's API level.
    virtual int SdkLevel() const = 0;
    virtual bool HasPermission(std::string_view permission) const = 0;
    /// `onAnswer` is called in a later frame.
    virtual void RequestPermission(std::string_view permission, std::function<void(bool isGranted)> onAnswer) = 0;

    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void DeleteChannel(const std::string& channelId) = 0;

    virtual Status GetStatus(int id) const = 0;
    virtual void Send(int id, const Notification& notification, const std::string& channelId) = 0;
    virtual void UpdateScheduled(int id, const Notification& notification, const std::string& channelId) = 0;
    /// Removes it, whether scheduled or shown.
    virtual void Cancel(int id) = 0;
    virtual void CancelAllScheduled() = 0;
};

/// The desktop's notifications: it keeps them for the run, shows none, and records its calls in "notifications".
class NotificationsStandIn : public INotifications, public Engine::Receiver {
public:
    int SdkLevel() const override { return sdkLevel; }
    bool HasPermission(std::string_view permission) const override { return _isGranted; }
    void RequestPermission(std::string_view permission, std::function<void(bool)> onAnswer) override;

    void RegisterChannel(const Channel& channel) override;
    void DeleteChannel(const std::string& channelId) override;
    bool HasChannel(const std::string& channelId) const { return _channels.contains(channelId); }

    Status GetStatus(int id) const override;
    void Send(int id, const Notification& notification, const std::string& channelId) override;
    void UpdateScheduled(int id, const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    void CancelAllScheduled() override;

    int sdkLevel = 33;             ///< the first whose permission dialog is real
    bool grantsPermission = true;  ///< how the imagined user answers that dialog

private:
    void Schedule(std::string_view call, int id, const Notification& notification, const std::string& channelId);

    Recorder _recorder{"notifications"};
    std::map<std::string, Channel> _channels;
    std::map<int, Engine::DateTime> _fireTimes;
    bool _isGranted = false;
};

}  // namespace Platform
