/*
 * Switches the engine's network reachability and has the session keep that command line over
 * restarts.
 */
#include "driver/Session.h"
#include "engine/net/Network.h"

namespace Driver {
namespace {

void SwitchNetwork(const Arguments& args) {
    Engine::Network::SetReachable(args.OnOff(0));
    Session::Current().KeepLineOverRestarts();
}

}  // namespace

DRIVER_COMMAND("network", "on|off", SwitchNetwork);

}  // namespace Driver
