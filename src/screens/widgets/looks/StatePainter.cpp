/*
 * Looks a colour up by state name and gives it to all listed graphics.
 */
#include "screens/widgets/looks/StatePainter.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(StatePainter, Component);

void StatePainter::Describe(Fields<StatePainter>& fields) {
    fields.Add("graphicsToPaint", &StatePainter::graphicsToPaint).Add("stateColors", &StatePainter::stateColors);
}

void StatePainter::SetViewState(const std::string& state) {
    // Null means the name has no entry; returning before the loop means the graphics are either
    // all repainted or all left alone.
    const Color* color = ValueForState(stateColors, state);
    if (!color) {
        Log::Error("State Painter doesn't contain color for state: " + state);
        return;
    }
    for (const auto& graphic : graphicsToPaint) graphic->SetColor(*color);
}

}  // namespace GameCore
