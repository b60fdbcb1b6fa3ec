#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace GameCore {

/// The gun's picture of the daily mode, which comes back on whenever it is shown.
class UIDailyCannonIcon : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIDailyCannonIcon>& fields);

protected:
    void OnEnabled() override;

private:
    Engine::Ref<Engine::Image> cannonIcon;
};

}  // namespace GameCore
