/*
 * Flips a toggle and follows the two events of its extension: one fires on switching on, the other
 * passes the negated state on.
 */
#include "engine/canvas/controls/Button.h"
#include "support/Touch.h"

namespace {

using namespace Engine;

TEST(ToggleExtensions, ItCallsOnSwitchingOnAndPassesTheOppositeState) {
    Testing::World world;
    const auto canvas = Testing::PlaceCanvas(world, R"([
        {name: Lamp, rect: stretch, SceneObjectUtils: {}}, {name: Shade, rect: stretch},
        {name: Switch, rect: stretch, Toggle: {}, ToggleExtensions: {toggle: .,
            onToggleEnabled: [{target: Lamp, call: SceneObjectUtils.ToggleActive}],
            invertToggle: [{target: Shade, call: SetActive, with: value}]}}])");
    const auto isActive = [&](const char* name) { return canvas->Find(name)->GetObject()->IsActiveSelf(); };

    // The lamp starts active. Switching on turns it off, switching off leaves it alone, and
    // switching on again lights it, while the shade is the opposite of the toggle at each step.
    for (auto [on, lamp] : {std::pair{true, false}, {false, false}, {true, true}}) {
        canvas->GetInChildren<Toggle>()->SetOn(on);
        EXPECT_EQ(isActive("Lamp"), lamp);
        EXPECT_EQ(isActive("Shade"), !on);
    }
}

}  // namespace
