/*
 * Stands in for a payment SDK on the desktop: it reads the method name and arguments of a call,
 * records a few harmless fields and chooses one callback to send. Results do not come back from
 * CallStatic itself; Answer sends them a frame later to a scene object found by name. No state is
 * kept between calls, so a confirmation does not depend on an earlier tokenization.
 */
#include "platform/payments/NativePlugins.h"

#include "engine/content/Bindings.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "platform/Deferred.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {

namespace {

constexpr const char* CallbackObject = "PurchasingYoomoney";
constexpr const char* NotAvailable = "not available on this platform";
constexpr int TestErrorCode = 402;  ///< what the stand-in's failing test payment reports

/// Delivers one callback in the next frame; an object that is gone by then hears nothing.
void Answer(std::string operation, std::optional<std::string> text = {}) {
    AnswerNextFrame([operation = std::move(operation), text = std::move(text)] {
        // Looked up at delivery, not at the call, so an object created or replaced in between is
        // the one that hears. The lambda owns its strings and does not touch the plugin handle,
        // which may be released by then.
        const auto object = Scenes::FindObject(CallbackObject);
        if (!object || !SendMessage(*object, operation, text)) {
            Log::Warning("The payment SDK's callback {} found no object {} to answer.", operation, CallbackObject);
        }
    });
}

std::string ErrorJson(int code, const std::string& description) {
    return JSONObject{{"errorCode", code}, {"errorDescription", description}, {"errorFailingUrl", ""}}.ToString();
}

bool FlagAt(const std::vector<PluginArgument>& arguments, size_t index) {
    // A missing argument, a null or one of another type reads as false, so a short argument list
    // means a payment that succeeds.
    if (index >= arguments.size()) return false;
    const bool* flag = std::get_if<bool>(&arguments[index]);
    return flag && *flag;
}

std::string TextAt(const std::vector<PluginArgument>& arguments, size_t index) {
    if (index >= arguments.size()) return "";
    const std::string* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : "";
}

class PaymentSdkStandIn final : public IPluginClass {
public:
    void CallStatic(const std::string& method, const std::vector<PluginArgument>& arguments) override {
        if (method == "startTestTokenization") {
            const bool fails = FlagAt(arguments, 14);
            Recorder("payment-sdk").Record(method, {{"productId", TextAt(arguments, 0)}, {"fails", fails}});
            if (fails)
                return Answer("AndroidCallback_OnTokenizationError", ErrorJson(TestErrorCode, "Test payment declined"));
            // The token is built from argument 0: "coins" gives "test-token-coins".
            Answer("AndroidCallback_OnTokenizationFinished",
                   JSONObject{{"paymentToken", "test-token-" + TextAt(arguments, 0)}, {"paymentMethodType", 1}}
                       .ToString());
        } else if (method == "startConfirmation") {
            // Text that does not parse leaves both flags false, and so ends in the "not available"
            // error below.
            const auto object = JSONObject::Parse(TextAt(arguments, 0));
            const bool mock = object && object->GetBool("mockMode");
            const bool fails = object && object->GetBool("completeWitError");
            Recorder("payment-sdk").Record(method, {{"mockMode", mock}, {"fails", fails}});
            // Checked before the failure flag: completeWitError without mockMode reports code 0,
            // not 402.
            if (!mock) return Answer("AndroidCallback_OnConfirmationError", ErrorJson(0, NotAvailable));
            if (fails)
                return Answer("AndroidCallback_OnConfirmationError",
                              ErrorJson(TestErrorCode, "Test confirmation declined"));
            // Sent with no text at all, which differs from sending an empty one.
            Answer("AndroidCallback_OnConfirmationFinished");
        } else {
            Recorder("payment-sdk").Record(method, {});
            Answer("AndroidCallback_OnTokenizationError", ErrorJson(0, NotAvailable));
        }
    }
};

class DesktopPlugins final : public INativePlugins {
public:
    std::unique_ptr<IPluginClass> OpenClass(const std::string&) override {
        // The class name is ignored, and each call gives the caller a new handle to own.
        return std::make_unique<PaymentSdkStandIn>();
    }
};

}  // namespace

std::shared_ptr<INativePlugins> INativePlugins::MakeDefault() { return std::make_shared<DesktopPlugins>(); }

}  // namespace Platform
