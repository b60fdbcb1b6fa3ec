#include <benchmark/benchmark.h>

#include "engine/core/HugePages.h"

// On the same heap as the game, so that each figure compares with the game's own.
int main(int count, char** arguments) {
    Engine::HugePages::Restart(arguments);
    benchmark::Initialize(&count, arguments);
    if (benchmark::ReportUnrecognizedArguments(count, arguments)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
