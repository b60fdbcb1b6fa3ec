#include <fmt/format.h>

#include "engine/core/BuildInfo.h"

int main() { fmt::print("Ironhowl {}\n", Engine::BuildInfo::Version()); }
