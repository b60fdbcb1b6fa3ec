#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Testing {

/// Takes away the power to write files that say they are read-only, as an ordinary user has it; with `orRead`, also
/// the power to read and list what says it may not be.
class WithoutOverride {
public:
    explicit WithoutOverride(bool orRead = false) {
        syscall(SYS_capget, &_header, _saved);
        __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        if (orRead) lowered[0].effective &= ~(1u << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &_header, lowered);
    }
    ~WithoutOverride() { syscall(SYS_capset, &_header, _saved); }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
};

}  // namespace Testing
