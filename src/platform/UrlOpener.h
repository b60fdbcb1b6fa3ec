#pragma once

#include <future>
#include <string>

#include "platform/Service.h"

namespace Platform {

/// Hands an address to the user's browser or mail program. A store's address, for which a desktop has no program,
/// and any address in a headless run are only recorded, as "open" in "urls".
class IUrlOpener : public Service<IUrlOpener> {
public:
    static std::shared_ptr<IUrlOpener> MakeDefault();

    /// Hands the address on. The answer is true once a program has taken it, and false where none could: the
    /// system has no program for such an address, or the one it has refused it.
    virtual std::shared_future<bool> Open(const std::string& url) = 0;
};

/// Opens an http, https, mailto or market address. Any other is refused with a warning, since it could name a file or a
/// program.
void OpenUrl(const std::string& url);

}  // namespace Platform
