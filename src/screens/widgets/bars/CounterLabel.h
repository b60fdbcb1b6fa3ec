#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

/// The number on a badge. Its owner decides whether the badge is shown.
class CounterLabel : public Engine::Component {
public:
    static void Describe(Engine::Fields<CounterLabel>& fields);

    void SetCount(int value);
    /// Shows "!" in place of the number, or the number again.
    void SetIsWarning(bool isWarning);

private:
    Engine::Ref<Engine::Label> countTMP;
    int count = 0;
};

}  // namespace GameCore
