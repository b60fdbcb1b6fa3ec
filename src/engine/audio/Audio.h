#pragma once

#include "engine/content/Enum.h"

namespace Engine {

class AudioOutput;

/// The mixer's groups, each with a volume of its own.
enum class AudioGroup { Scene, Interface, Music };
ENUM_NAMES(AudioGroup, Scene, Interface, Music);

/// The mixer and the listener, who is wherever the main camera is.
namespace Audio {

float GroupVolume(AudioGroup group);  ///< dB; 0 at first
void SetGroupVolume(AudioGroup group, float decibels);

float ListenerVolume();  ///< 0..1
void SetListenerVolume(float volume);

/// While the listener is paused every source stands still, and counts as playing. It takes effect inside the call.
bool IsListenerPaused();
void SetListenerPaused(bool paused);

/// None when the engine is headless or the machine has no sound device.
AudioOutput* Output();

/// Gives an engine without an output one that records what the listener hears from now on.
void StartRecording();

}  // namespace Audio
}  // namespace Engine
