/*
 * Declares the ready-made tweens that content can place on an object: three that follow
 * TweenBase's cycle and one that spins without end. Their public fields are the authored settings,
 * and ApplyProgress reads them afresh at each step, so a change made during play shows at the next
 * one.
 */
#pragma once

#include "ui/tweens/TweenBase.h"

namespace Engine {
class CanvasGroup;
class Image;
class Label;
class WorldSprite;
}  // namespace Engine

namespace Template::Tools {

/// Moves, turns and scales. On a canvas the position is the anchored one.
class TweenTransform : public TweenBase {
public:
    static void Describe(Engine::Fields<TweenTransform>& fields);

    Engine::Ref<Engine::Transform> Target;
    bool TweenPosition = true;
    Engine::Vector3 FromLocalPosition;
    Engine::Vector3 ToLocalPosition;
    // Each of the three parts has its own switch; one that is off leaves that part of the target
    // untouched.
    bool TweenRotation = false;
    Engine::Vector3 FromLocalRotation;  ///< degrees
    Engine::Vector3 ToLocalRotation;
    bool TweenScale = false;
    Engine::Vector3 FromLocalScale = Engine::One;
    Engine::Vector3 ToLocalScale = Engine::One;

protected:
    void ApplyProgress(float progress01) override;
};

// Fades all its canvas groups together, with the progress itself as their alpha.
class TweenAlpha : public TweenBase {
public:
    static void Describe(Engine::Fields<TweenAlpha>& fields);

    std::vector<Engine::Ref<Engine::CanvasGroup>> CanvasGroups;

protected:
    void ApplyProgress(float progress01) override;

private:
    bool _invert = false;
};

// Gives one gradient colour to world sprites, images and labels alike; any of the lists may be
// empty.
class TweenColor : public TweenBase {
public:
    static void Describe(Engine::Fields<TweenColor>& fields);

    std::vector<Engine::Ref<Engine::WorldSprite>> SpriteRenderers;
    std::vector<Engine::Ref<Engine::Image>> Images;
    std::vector<Engine::Ref<Engine::Label>> Texts;
    Engine::Gradient Gradient;

protected:
    void ApplyProgress(float progress01) override;
};

/// Spins its target about the parent's axes at a constant rate.
class TweenRotate : public Engine::Component {
public:
    static void Describe(Engine::Fields<TweenRotate>& fields);

    Engine::Ref<Engine::Transform> Target;

private:
    void OnFrame() override;

    Engine::Vector3 _localRotationPerSecond;  ///< degrees
};

}  // namespace Template::Tools
