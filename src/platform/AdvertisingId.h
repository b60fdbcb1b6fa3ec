#pragma once

#include <string>

#include "platform/Service.h"

namespace Platform {

/// The device's advertising identifier. A desktop has none.
class IAdvertisingIdGetter : public Service<IAdvertisingIdGetter> {
public:
    static std::shared_ptr<IAdvertisingIdGetter> MakeDefault();

    /// Empty when there is none.
    virtual std::string GetAdvertisingId() = 0;
};

}  // namespace Platform
