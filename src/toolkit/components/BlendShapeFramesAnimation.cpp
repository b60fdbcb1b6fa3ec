#include "toolkit/components/BlendShapeFramesAnimation.h"

#include "engine/content/Fields.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(BlendShapeFramesAnimation, Component);

void BlendShapeFramesAnimation::Describe(Fields<BlendShapeFramesAnimation>& fields) {
    fields.Required("mesh", &BlendShapeFramesAnimation::_mesh)
        .Add("framesPerBlendShape", &BlendShapeFramesAnimation::framesPerBlendShape)
        .Add("blendShapesCount", &BlendShapeFramesAnimation::_blendShapesCount);
}

Routine BlendShapeFramesAnimation::Animate() {
    constexpr float FullWeight = 100.0f;
    int current = 0;
    while (true) {
        const int next = (current + 1) % std::max(1, _blendShapesCount);
        const int frames = std::max(1, framesPerBlendShape);
        for (int step = 1; step <= frames; ++step) {
            const float weight = FullWeight * step / frames;
            _mesh->SetBlendShapeWeight(current, FullWeight - weight);
            _mesh->SetBlendShapeWeight(next, weight);
            co_await NextFrame;
        }
        current = next;
    }
}

}  // namespace Template::Tools
