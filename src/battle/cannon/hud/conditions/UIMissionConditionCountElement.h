#pragma once

#include <string>

#include "engine/core/Color.h"
#include "missions/hud/UIMissionConditionElement.h"

namespace GameCore {

/// A condition's title with its count, "Tanks destroyed 3/5". It serves every kind that has no line of its own.
class UIMissionConditionCountElement : public UIMissionConditionElement<Condition> {
public:
    static void Describe(Engine::Fields<UIMissionConditionCountElement>& fields);

    void SetText(const std::string& title, int count, int maxCount);
    void SetText(const std::string& title, const std::string& counter);
    void SetView() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnChangeCount(int count);

    Engine::Color counterColor = Engine::Color::White;
};

}  // namespace GameCore
