#include "toolkit/device/AndroidVersion.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "platform/Device.h"

namespace GameCore {

REGISTER_TYPE(AndroidVersion, GameSingleton<AndroidVersion>);

void AndroidVersion::OnCreated() {
    GameSingleton::OnCreated();
    if (const auto info = Platform::Device::AndroidVersion()) {
        version = info->SDK;
    } else {
        Engine::Log::Warning("Android15 failed: the system is not Android");
    }
}

}  // namespace GameCore
