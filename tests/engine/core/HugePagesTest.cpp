/*
 * Checks when the program asks glibc for huge pages, by comparing the tunables text it would set,
 * or none, for each present setting and system mode.
 */
#include "engine/core/HugePages.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(HugePages, AsksOnlyWhereTheSystemWaitsToBeAskedAndNothingSaysOtherwise) {
    // The brackets mark the mode in force, here the one where memory must be asked for.
    constexpr const char* OnRequest = "always [madvise] never";
    struct Case {
        // Null stands for an unset variable.
        const char* current;
        const char* modes;
        std::optional<std::string> tunables;
    };
    // An existing setting is kept and ours joined after a colon; an empty one counts as unset.
    const Case cases[] = {
        {nullptr, OnRequest, "glibc.malloc.hugetlb=1"},
        {"", OnRequest, "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", OnRequest, "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Once asked, the program that started again must not start again; a setting of the user's own holds.
        {"glibc.malloc.hugetlb=1", OnRequest, std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", OnRequest, std::nullopt},
        {nullptr, "[always] madvise never", std::nullopt},
        {nullptr, "always madvise [never]", std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const auto& [current, modes, tunables] : cases) {
        SCOPED_TRACE(fmt::format("'{}' under '{}'", current ? current : "(unset)", modes));
        EXPECT_EQ(HugePages::Tunables(current, modes), tunables);
    }
}
