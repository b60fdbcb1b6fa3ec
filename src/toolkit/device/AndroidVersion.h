#pragma once

#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

/// The SDK level of the operating system.
class AndroidVersion : public GameSingleton<AndroidVersion> {
public:
    /// 0 on any other system.
    int Version() const { return version; }

protected:
    void OnCreated() override;

    int version = 0;
};

}  // namespace GameCore
