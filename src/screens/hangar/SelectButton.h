#pragma once

#include <functional>

#include "engine/canvas/events/PointerEvent.h"
#include "screens/widgets/looks/Selectable.h"

namespace GameCore {

/// A row of a hangar list that stands for one item, and names it when tapped.
template <class T>
class SelectButton : public Selectable, public Engine::IClickHandler {
public:
    void Set(T value) { data = std::move(value); }
    const T& Data() const { return data; }

    void OnPointerClick(const Engine::PointerEvent&) override {
        if (OnSelect) OnSelect(data);
    }

    std::function<void(const T&)> OnSelect;

protected:
    T data{};
};

}  // namespace GameCore
