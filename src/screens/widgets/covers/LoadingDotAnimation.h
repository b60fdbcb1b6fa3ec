#pragma once

#include "engine/locale/Term.h"
#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace GameCore {

/// Writes a word into one label and counts out dots in another, in real time, until its routines are stopped.
class LoadingDotAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<LoadingDotAnimation>& fields);

    /// Replaces an animation that is running.
    void InitializeAnimation(const Engine::Ref<Engine::Label>& staticText, Engine::Ref<Engine::Label> textToAnimate);
    /// Counts on from the dots that the label shows, the next of them a step from now, as an animation stopped midway
    /// would have.
    void GoOn(Engine::Ref<Engine::Label> textToAnimate);

private:
    Engine::Routine Animate(Engine::Ref<Engine::Label> label, std::size_t shown);

    Engine::Term mainText;
    std::string animatedText = "...";  ///< ASCII
    float duration = 1.0f;             ///< s a cycle
};

}  // namespace GameCore
