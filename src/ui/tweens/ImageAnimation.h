#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Template::Tools {

/// The pictures of a flip-book, in order.
class ImageAnimationFrames : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ImageAnimationFrames>& fields);

    const std::vector<Engine::Sprite>& Frames() const { return _frames; }

private:
    std::vector<Engine::Sprite> _frames;
};

/// Shows a flip-book on an image over and over, on the scaled clock.
class ImageAnimation_Cycle : public Engine::Component {
public:
    static void Describe(Engine::Fields<ImageAnimation_Cycle>& fields);

    /// A change takes effect from the next picture.
    float TimePerCycleSec() const { return _timePerCycleSec; }
    void SetTimePerCycleSec(float seconds) { _timePerCycleSec = seconds; }

    /// Starts again with these; without any, the last picture stays.
    void SetFrames(Engine::Ref<ImageAnimationFrames> frames);

    bool StartWithRandomFrame = false;

protected:
    void OnEnabled() override { Restart(); }
    void OnDisabled() override { _animation.Stop(); }

private:
    void Restart();
    Engine::Routine PlayAnimation();

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<ImageAnimationFrames> _frameSource;
    float _timePerCycleSec = 1.0f;
    Engine::RoutineHandle _animation;
};

}  // namespace Template::Tools
