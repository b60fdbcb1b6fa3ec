#pragma once

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawQueue;
class LodGroup;
struct View;

/// Anything that is drawn in the world while it is enabled. Its look is its own: nothing is shared between renderers.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& fields);

    /// Named values for the shaders; docs/content/drawing.md lists those that they read.
    void SetProperty(const std::string& name, float value) { SetProperty(name, Vector4(value)); }
    void SetProperty(const std::string& name, Color value) { SetProperty(name, value.Rgba()); }
    void SetProperty(const std::string& name, Vector4 value) { _properties[name] = value; }
    void ClearProperties() { _properties.clear(); }
    /// A float is in every component.
    Vector4 Property(std::string_view name, float fallback = 0.0f) const;

    /// Hands what it shows to the picture being drawn. It changes no game state.
    virtual void Submit(DrawQueue& queue) const = 0;

    /// False while its level-of-detail group shows another level and is not fading out of this one.
    bool IsShownIn(const View& view) const;
    /// 1, or below while its level fades out.
    float OpacityIn(const View& view) const;
    /// Whether its level-of-detail group has its models drawn in their far forms.
    bool DrawsFarIn(const View& view) const;
    void JoinLodGroup(const Ref<LodGroup>& group, int level);

    Color color;                  ///< tints it; an alpha below 1 makes it translucent
    bool additive = false;        ///< adds its light to what is behind it
    Vector2 textureOffset;        ///< x slides a model's stripes or a line's sprite, by whole repeats
    Vector2 textureTiling{1.0f};  ///< x multiplies how often they repeat

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::map<std::string, Vector4, std::less<>> _properties;
    Ref<LodGroup> _lodGroup;
    int _lodLevel = 0;
};

/// Shows one of several versions of a thing, by how large it looks.
class LodGroup : public Component {
public:
    struct Level {
        static void Describe(Fields<Level>& fields);

        Ref<SceneObject> object;  ///< every renderer in and below it belongs to the level
        float minHeight = 0.0f;   ///< the share of the picture's height down to which it is shown
    };

    static void Describe(Fields<LodGroup>& fields);

    const std::vector<Level>& Levels() const { return _levels; }

    /// The number of levels when it is too small for any. A forced level holds at every size.
    int LevelIn(const View& view) const;

    /// -1 gives the choice back to the size; 0 or more shows that level, or the coarsest if it has fewer, everywhere.
    void ForceLevel(int level) { _forcedLevel = level; }
    int ForcedLevel() const { return _forcedLevel; }

    /// Whether a renderer of that level is drawn, and how opaque, in the frame being drawn.
    bool Shows(int level, const View& view) const;
    float OpacityOf(int level, const View& view) const;
    /// With `farForms`, whether its renderers draw their models' far forms, all of them together: where a metre at
    /// its place looks smaller than `Quality::Settings::farFormsBelow` pixels, or where a level past the first is
    /// forced.
    bool DrawsFarIn(const View& view) const;

protected:
    void OnCreated() override;

private:
    /// What it shows now, and what it showed before while that fades out.
    struct Shown {
        int level = -1;
        int fadingLevel = -1;    ///< the one shown before, while it fades out
        float fadeStart = 0.0f;  ///< s, real time
    };

    const Shown& ShownIn(const View& view) const;

    std::vector<Level> _levels;  ///< finest first
    float _size = 1.0f;          ///< m
    bool _farForms = false;
    int _forcedLevel = -1;
    mutable Shown _shown;
};

}  // namespace Engine
