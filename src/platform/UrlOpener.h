#pragma once

#include <string>

#include "platform/Service.h"

namespace Platform {

/// Hands an address to the user's browser or mail program. A headless run only records it, as "open" in "urls".
class IUrlOpener : public Service<IUrlOpener> {
public:
    static std::shared_ptr<IUrlOpener> MakeDefault();

    virtual void Open(const std::string& url) = 0;
};

/// Opens an http, https or mailto address. Any other is refused with a warning, since it could name a file or a
/// program.
void OpenUrl(const std::string& url);

}  // namespace Platform
