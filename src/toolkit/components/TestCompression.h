#pragma once

#include "engine/scene/Component.h"

/// Marks an object as a sample for comparing compression settings. It has no behaviour.
class TestCompression : public Engine::Component {};
