#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Graphic;
struct GraphicMaterial;
}  // namespace Engine

namespace Moxley::UISystem::Components {

/// Writes an effect into the material of its object's graphic each frame. Disabled, it leaves the default material.
class UISpriteColorBase : public Engine::Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void UpdateShader(Engine::GraphicMaterial& material) const = 0;

private:
    void OnLateFrame() override;

    Engine::Ref<Engine::Graphic> uispriteRenderer;
};

/// A bright slanting band across a graphic.
class UIColorShine final : public UISpriteColorBase {
public:
    static void Describe(Engine::Fields<UIColorShine>& fields);

    float shinePosition = 0.0f;  ///< 0 is the left edge, 1 the right
    float shineWidth = 0.01f;    ///< in the same measure
    float shineEmission = 0.3f;  ///< 0..1

protected:
    void UpdateShader(Engine::GraphicMaterial& material) const override;
};

/// Moves the `UIColorShine` beside it along a curve, in real time. A looping curve repeats the sweep.
class ShineAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShineAnimation>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnFrame() override;

    Engine::Curve animCurve;
    float speed = 1.0f;  ///< curve time a second
    float t = 0.0f;
    Engine::Ref<UIColorShine> m_UIColorShine;
};

}  // namespace Moxley::UISystem::Components
