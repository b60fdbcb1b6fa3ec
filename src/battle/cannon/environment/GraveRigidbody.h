#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Lets a piece thrown off a dead unit lie for a while, then sinks it into the ground and takes it away.
class GraveRigidbody : public Engine::Component {
public:
    static void Describe(Engine::Fields<GraveRigidbody>& fields);

protected:
    void OnEnabled() override;

private:
    float delay = 8;         ///< s
    float hideDuration = 3;  ///< s
    float hideHeight = 2;    ///< m
};

}  // namespace GameCore
