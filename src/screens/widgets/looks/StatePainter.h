#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "ui/switchers/StateSwitcher.h"

namespace Engine {
class Graphic;
}  // namespace Engine

namespace GameCore {

/// Gives several graphics the colour of a named state.
class StatePainter : public Engine::Component {
public:
    static void Describe(Engine::Fields<StatePainter>& fields);

    /// An unknown state is logged and changes nothing.
    void SetViewState(const std::string& state);

private:
    std::vector<Engine::Ref<Engine::Graphic>> graphicsToPaint;
    StateValues<Engine::Color> stateColors;
};

}  // namespace GameCore
