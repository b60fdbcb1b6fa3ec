#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/models/Livery.h"

namespace Engine {

class Model;
struct ModelDraw;

/// Draws a model at its object's pose.
class Mesh : public Renderer {
public:
    static void Describe(Fields<Mesh>& fields);

    /// In its livery; may be none.
    std::shared_ptr<const Model> GetModel() const;
    void SetModel(std::shared_ptr<const Model> model);
    /// One of configs/liveries.yaml, or empty for the model's own colours.
    void SetLivery(std::string livery);

    /// What it is made of, such as "metal": its own `material`, or else its model's.
    const std::string& MaterialName() const;
    Bounds WorldBounds() const;

    /// From 0 to 100, for one of the model's blend shapes.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    void Submit(DrawQueue& queue) const override;
    /// What `Submit` hands over, in the model's far form where `far` and it has one. There must be a model.
    ModelDraw Drawing(bool far = false) const;

    bool castShadows = true;
    float glow = 0.0f;  ///< 1 ignores the light

private:
    std::shared_ptr<const Model> _model;
    Livery _livery;
    std::string _material;
    std::vector<float> _blendShapeWeights;
    mutable std::shared_ptr<const Model> _shown;  ///< in livery and dented; none when it must be made again
};

/// Draws a line round the meshes in and below its object.
class MeshOutline : public Renderer {
public:
    enum class Mode { All, Visible, Hidden };

    static void Describe(Fields<MeshOutline>& fields);

    void Submit(DrawQueue& queue) const override;

    Mode mode = Mode::Visible;  ///< which parts get it
    float width = 2.0f;         ///< px on a screen 1080 high; 0 draws nothing
};

}  // namespace Engine
