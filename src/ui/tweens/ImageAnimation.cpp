/*
 * Cycles an image endlessly through the sprites of a frames asset. `SetFrames` swaps the asset and
 * `Restart` replaces the running routine, which paces itself by the time per cycle.
 */
#include "ui/tweens/ImageAnimation.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(ImageAnimationFrames, DataAsset);
REGISTER_TYPE(ImageAnimation_Cycle, Component);

void ImageAnimationFrames::Describe(Fields<ImageAnimationFrames>& fields) {
    fields.Required("frames", &ImageAnimationFrames::_frames);
}

void ImageAnimation_Cycle::Describe(Fields<ImageAnimation_Cycle>& fields) {
    fields.Required("image", &ImageAnimation_Cycle::_image)
        .Add("frameSource", &ImageAnimation_Cycle::_frameSource)
        .Add("timePerCycleSec", &ImageAnimation_Cycle::_timePerCycleSec)
        .Add("StartWithRandomFrame", &ImageAnimation_Cycle::StartWithRandomFrame);
}

void ImageAnimation_Cycle::SetFrames(Ref<ImageAnimationFrames> frames) {
    _frameSource = std::move(frames);
    if (GetObject()->IsActiveInHierarchy()) Restart();
}

void ImageAnimation_Cycle::Restart() {
    // Stopped first, so that two routines do not set the same image in turn. Without frames
    // nothing restarts, and the last sprite stays.
    _animation.Stop();
    if (_frameSource && !_frameSource->Frames().empty()) _animation = StartRoutine(PlayAnimation());
}

Routine ImageAnimation_Cycle::PlayAnimation() {
    // A copy, so the routine keeps its own frames if `_frameSource` is replaced while it waits.
    const std::vector<Sprite> frames = _frameSource->Frames();
    const int count = static_cast<int>(frames.size());
    for (int index = StartWithRandomFrame ? Random::Range(0, count) : 0;; index = (index + 1) % count) {
        _image->SetSprite(frames[index]);
        // 1 s for 4 frames shows each for 0.25 s; the time is read anew at each frame.
        co_await Seconds(_timePerCycleSec / count);
    }
}

}  // namespace Template::Tools
