#pragma once

#include <chrono>

/// Whether the device is online, and how the network is paced against the frames.
namespace Engine::Network {

/// Whether the device has a working network interface. Cheap, and sends nothing. A headless run is online.
bool IsReachable();

/// Replaces the system's answer to `IsReachable`.
void SetReachable(bool reachable);

/// True after `SetReachable(false)`: every request, connection, look-up and ping then fails without leaving.
bool IsSwitchedOff();

/// The real time for which an operation that has just begun may hold up the frame. Zero in play. A headless run,
/// whose frames outrun real time, waits up to 2 s, so that a reply arrives in the same frame on every run.
std::chrono::milliseconds Patience();
void SetPatience(std::chrono::milliseconds patience);

}  // namespace Engine::Network
