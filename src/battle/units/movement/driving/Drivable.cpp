/*
 * Polls the keyboard each frame and overwrites the linked vehicle's steering, thrust and brake
 * with what is held; without a linked vehicle it does nothing.
 */
#include "battle/units/movement/driving/Drivable.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace Vuroza::UnitComponents {

REGISTER_TYPE(DrivableKeyboardInput, Component);

void DrivableKeyboardInput::Describe(Fields<DrivableKeyboardInput>& fields) {
    fields.Add("car", &DrivableKeyboardInput::_car);
}

void DrivableKeyboardInput::OnFrame() {
    if (!_car) return;
    _car->SetInput01(Input::KeyAxes());
    _car->SetBrake01(Input::IsHeld(Key::Space) ? 1 : 0);
}

}  // namespace Vuroza::UnitComponents
