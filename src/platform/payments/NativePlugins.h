#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Service.h"

namespace Platform {

/// One argument of a call into a phone's plugin; none is a null.
using PluginArgument = std::variant<std::monostate, bool, std::string>;

/// An open class of a phone's native plugin. A plugin answers later, on the main thread, by calling an operation of a
/// scene object that it names (`Engine::SendMessage`), with a text or with nothing.
class IPluginClass {
public:
    virtual ~IPluginClass() = default;

    /// Throws what the plugin throws.
    virtual void CallStatic(const std::string& method, const std::vector<PluginArgument>& arguments) = 0;
};

/// The phone's native plugins, by class name.
///
/// The desktop has none but the stand-in of the payment provider's SDK, which every class name opens. It answers the
/// object "PurchasingYoomoney" a frame later. A test tokenization (its argument 14 tells whether to fail) gives a
/// token, or a payment error; a confirmation in mock mode finishes, or fails when it says "completeWitError". Outside
/// test mode every call is answered with the error "not available on this platform". It records its calls, without
/// keys or tokens, in "payment-sdk".
class INativePlugins : public Service<INativePlugins> {
public:
    static std::shared_ptr<INativePlugins> MakeDefault();

    /// Released when the handle ends.
    virtual std::unique_ptr<IPluginClass> OpenClass(const std::string& className) = 0;
};

}  // namespace Platform
