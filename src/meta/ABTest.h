#pragma once

#include "engine/content/Enum.h"
#include "engine/core/Static.h"

namespace GameCore {

enum class ABType { A = 1, B = 2 };
ENUM_NAMES(ABType, A, B);

/// The older of the two A/B splits: made once an installation, from its id, and saved. The game goes by the group of
/// the analytics instead.
class ABTest {
public:
    static const ABTest* Instance();

    ABType Current() const { return _current; }

private:
    friend class Engine::Static<ABTest>;

    ABTest();

    ABType _current;
};

}  // namespace GameCore
