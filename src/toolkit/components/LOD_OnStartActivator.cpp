/*
 * Shows one detail level of an object at a time, chosen by its apparent size. A routine started
 * with the component watches the main camera's position and, after each move, hands the camera to
 * the choosing step, which switches the renderers of all levels.
 */
#include "toolkit/components/LOD_OnStartActivator.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace Utils {

REGISTER_TYPE(LOD_OnStartActivator, Component);

void LOD_OnStartActivator::Level::Describe(Fields<Level>& fields) {
    fields.Add("screenHeight", &Level::screenHeight).Add("renderers", &Level::renderers);
}

void LOD_OnStartActivator::Describe(Fields<LOD_OnStartActivator>& fields) {
    fields.Add("lods", &LOD_OnStartActivator::_lods)
        .Add("size", &LOD_OnStartActivator::_size)
        .Add("center", &LOD_OnStartActivator::_center);
}

Routine LOD_OnStartActivator::UpdateLODs() {
    constexpr float RestTime = 0.1f;  // s
    while (true) {
        const Ref<Camera> camera = Camera::Main();
        // The empty first position forces a choice as soon as there is a camera. Without a camera,
        // or with one at rest, the check repeats every 0.1 s of real time instead of every frame.
        if (!camera || (_oldCamPos && Approximately(*_oldCamPos, camera->GetTransform()->Position()))) {
            co_await RealSeconds(RestTime);
            continue;
        }
        _oldCamPos = camera->GetTransform()->Position();
        ShowLevelFor(*camera);
        co_await NextFrame;
    }
}

void LOD_OnStartActivator::ShowLevelFor(const Camera& camera) {
    const float angle = std::atan2(_size, Distance(camera.GetTransform()->Position(), _center)) * RadToDeg;
    // With a size of 1 m seen from 10 m, the angle is about 5.7 degrees; in a 60 degree view the
    // share is about 0.095.
    const float share = std::abs(angle) / camera.fieldOfView;
    // The first level passed wins, so thresholds must fall along the list. If the share passes
    // none, `shown` is the end and every listed renderer goes off.
    const auto shown = std::ranges::find_if(_lods, [share](const Level& level) { return share > level.screenHeight; });
    for (auto level = _lods.begin(); level != _lods.end(); ++level) {
        for (const Ref<Renderer>& renderer : level->renderers) {
            if (renderer) renderer->SetEnabled(level == shown);
        }
    }
}

}  // namespace Utils
