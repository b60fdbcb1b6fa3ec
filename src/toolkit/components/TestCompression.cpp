/*
 * Registers a component without fields, so that content can name it.
 */
#include "toolkit/components/TestCompression.h"

#include "engine/content/Fields.h"

using namespace Engine;

REGISTER_TYPE(TestCompression, Component);
