#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace GameCore {

/// Applies what was authored for a named state, such as "Win" or "Lose".
class SwitchableElement : public Engine::Component {
public:
    virtual void Switch(const std::string& state) = 0;
};

/// Switches a list of elements, other switchers among them, in order.
class StateSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<StateSwitcher>& fields);

    void Switch(const std::string& state) override;

    /// The names that the widget knows; `Switch` takes any.
    const std::vector<std::string>& States() const { return states; }
    const std::string& SelectedState() const { return _selectedState; }

private:
    std::vector<std::string> states;
    std::vector<Engine::Ref<SwitchableElement>> switchableElements;
    std::string _selectedState;
};

/// What each state applies. In content: `{Win: green, Lose: red}`.
template <class Value>
using StateValues = std::map<std::string, Value>;

/// None for a state that was not authored.
template <class Value>
const Value* ValueForState(const StateValues<Value>& values, const std::string& state) {
    const auto found = values.find(state);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace GameCore
