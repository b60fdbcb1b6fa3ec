/*
 * Registers Path as a component and binds the names "movementType" and "points" to its private
 * fields.
 */
#include "battle/ai/paths/Path.h"

#include "engine/content/Fields.h"

namespace Velmora::UnitComponents {

REGISTER_TYPE(Path, Engine::Component);

void Path::Describe(Engine::Fields<Path>& fields) {
    fields.Add("movementType", &Path::_movementType).Add("points", &Path::_points);
}

}  // namespace Velmora::UnitComponents
