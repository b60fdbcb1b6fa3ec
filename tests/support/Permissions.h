#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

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

/// Marks a file or folder immutable while it lives, or until `Lift`: nothing may write it, make files in it or take
/// them away, whatever its permissions say. Only where the file system keeps the mark and the process may set it
/// (`IsSet`).
class Immutable {
public:
    explicit Immutable(const std::filesystem::path& path) : _file(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        if (_file < 0 || ioctl(_file, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        _set = ioctl(_file, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~Immutable() {
        Lift();
        if (_file >= 0) close(_file);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool IsSet() const { return _set; }

    void Lift() {
        int flags = 0;
        if (!_set || ioctl(_file, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags &= ~FS_IMMUTABLE_FL;
        _set = ioctl(_file, FS_IOC_SETFLAGS, &flags) != 0;
    }

private:
    int _file;
    bool _set = false;
};

}  // namespace Testing
