/*
 * Finds the fastest core by comparing the maximum of each: 1800000 and 2400000 kHz give 2400000.
 */
#include "services/kit/core/AndroidNativeFunctions.h"

namespace CorvellKit::AndroidNativeFunctions {

int GetMaxCpuFrequency() {
    int highest = 0;
    const int cores = Platform::Device::ProcessorCount();
    for (int core = 0; core < cores; ++core) highest = std::max(highest, Platform::Device::MaxProcessorFrequency(core));
    return highest;
}

}  // namespace CorvellKit::AndroidNativeFunctions
