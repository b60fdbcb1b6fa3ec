/*
 * Checks that the engine's statics are destroyed in reverse order of first use, not of
 * declaration, and are built anew when used again.
 */
#include "engine/core/Static.h"

#include <gtest/gtest.h>

namespace {

std::string destroyed;

template <char Letter>
struct Named {
    ~Named() { destroyed += Letter; }
    int value = 0;
};

Engine::Static<Named<'a'>> first;
Engine::Static<Named<'b'>> second;

TEST(Static, DiesInReverseOrderOfFirstUseAndStartsAfresh) {
    // Used first although declared second, so it has to die last: "ab".
    second->value = 2;
    first->value = 1;
    Engine::DestroyStatics();
    EXPECT_EQ(destroyed, "ab");
    EXPECT_EQ(first->value, 0);
    Engine::DestroyStatics();
}

}  // namespace
