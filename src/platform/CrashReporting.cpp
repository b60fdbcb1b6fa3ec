/*
 * Turns calls to the crash reporter into records of the same name, with their arguments as fields.
 * The dependency check is the exception: it records nothing and answers Available through the
 * deferred queue, so the caller carries on in a later frame.
 */
#include "platform/CrashReporting.h"

#include "platform/Deferred.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {
namespace {

class CrashReportingStandIn : public ICrashReporting {
public:
    void CheckDependencies(std::function<void(DependencyStatus)> onChecked) override {
        AnswerNextFrame([onChecked] { onChecked(DependencyStatus::Available); });
    }

    void ReportUncaughtExceptionsAsFatal() override { _recorder.Record("ReportUncaughtExceptionsAsFatal"); }

    void Log(const std::string& line) override { _recorder.Record("Log", {{"line", line}}); }

    void SetUserId(const std::string& id) override { _recorder.Record("SetUserId", {{"id", id}}); }

    void SetCustomKey(const std::string& key, const std::string& value) override {
        _recorder.Record("SetCustomKey", {{"key", key}, {"value", value}});
    }

    // The event's parameters are nested under one key, so a parameter that is itself called "name"
    // cannot clash with the event's name.
    void LogEvent(const std::string& name, const JSONObject& parameters) override {
        _recorder.Record("LogEvent", {{"name", name}, {"parameters", parameters}});
    }

private:
    Recorder _recorder{"crash-reporting"};
};

}  // namespace

std::shared_ptr<ICrashReporting> ICrashReporting::MakeDefault() { return std::make_shared<CrashReportingStandIn>(); }

}  // namespace Platform
