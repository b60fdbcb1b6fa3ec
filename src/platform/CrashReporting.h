#pragma once

#include <functional>
#include <string>

#include "engine/content/Enum.h"
#include "engine/core/JSONObject.h"
#include "platform/Service.h"

namespace Platform {

/// The crash-reporting SDK, which has analytics events of its own. The desktop stand-in is available in the frame
/// after the check, and records its calls in "crash-reporting".
class ICrashReporting : public Service<ICrashReporting> {
public:
    enum class DependencyStatus { Available, Unavailable };

    static std::shared_ptr<ICrashReporting> MakeDefault();

    /// `onChecked` is called once, on the main thread.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    virtual void ReportUncaughtExceptionsAsFatal() = 0;

    /// These three go with the next crash report.
    virtual void Log(const std::string& line) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;

    virtual void LogEvent(const std::string& name, const Engine::JSONObject& parameters) = 0;
};

ENUM_NAMES(ICrashReporting::DependencyStatus, Available, Unavailable);

}  // namespace Platform
