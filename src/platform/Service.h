#pragma once

#include <memory>

#include "engine/core/Static.h"

namespace Platform {

/// The base of an interface to something a phone would supply. `Interface::MakeDefault` gives its desktop form, which
/// serves until a port or a test installs another.
template <class Interface>
class Service {
public:
    virtual ~Service() = default;

    static Interface& Current() {
        if (!*_current) *_current = Interface::MakeDefault();
        return **_current;
    }

    static void Install(std::shared_ptr<Interface> implementation) { *_current = std::move(implementation); }

private:
    static inline Engine::Static<std::shared_ptr<Interface>> _current;
};

}  // namespace Platform
