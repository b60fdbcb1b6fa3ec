#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

/// Keeps its object facing one direction of the world, however its parents turn.
class LookAt : public Engine::Component {
public:
    static void Describe(Engine::Fields<LookAt>& fields);

protected:
    void OnLateFrame() override;

private:
    Engine::Vector3 lookAt = Engine::Forward;
};

/// Shows an object only while the view is that of one virtual camera.
class ShownInView : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShownInView>& fields);

protected:
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::VirtualCamera> _camera;
    Engine::Ref<Engine::SceneObject> _target;
};

/// Loops the tiling, the texture offset and the colour of its object's renderer. Each moves if it has a duration.
class MaterialLoopAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<MaterialLoopAnimation>& fields);

    /// The loops go on for good, so starting them again changes nothing.
    void StartAnimation();

protected:
    void OnEnabled() override;

private:
    bool startOnEnabled = true;

    Engine::Vector2 endTiling;
    float tilingDuration = 0;  ///< s
    Engine::Ease tilingEase = Engine::Ease::Linear;
    Engine::LoopType tilingLoopType = Engine::LoopType::BackAndForth;

    Engine::Vector2 endOffset;
    float offsetDuration = 0;  ///< s
    Engine::Ease offsetEase = Engine::Ease::Linear;
    Engine::LoopType offsetLoopType = Engine::LoopType::BackAndForth;

    Engine::Color endColor;
    float colorDuration = 0;  ///< s
    Engine::Ease colorEase = Engine::Ease::Linear;
    Engine::LoopType colorLoopType = Engine::LoopType::BackAndForth;

    bool _isStarted = false;
};

struct ParticleSizeData {
    static void Describe(Engine::Fields<ParticleSizeData>& fields);

    Engine::Ref<Engine::ParticleSystem> particleSystem;
    float coef = 1;
};

/// Sizes the particles of an effect together.
class ParticleSize : public Engine::Component {
public:
    static void Describe(Engine::Fields<ParticleSize>& fields);

    void SetSize(float size);

private:
    std::vector<ParticleSizeData> _particles;
};

/// Scales its object to show a radius.
class RadiusScale : public Engine::Component {
public:
    static void Describe(Engine::Fields<RadiusScale>& fields);

    void SetScale(float radius);

private:
    Engine::Vector3 _coef;  ///< scale a metre; an axis with 0 keeps its scale
};

}  // namespace GameCore
