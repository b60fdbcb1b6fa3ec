#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

/// Turns its object towards the weighted middle of its sources, once everything has moved in a frame.
class LookAtConstraint : public Component {
public:
    struct Source {
        static void Describe(Fields<Source>& fields);

        Ref<Transform> transform;
        float weight = 1.0f;
    };

    static void Describe(Fields<LookAtConstraint>& fields);

    int SourceCount() const { return static_cast<int>(_sources.size()); }
    const Source& GetSource(int index) const { return _sources.at(index); }
    void SetSource(int index, Source source) { _sources.at(index) = std::move(source); }
    void AddSource(Source source) { _sources.push_back(std::move(source)); }

private:
    void OnLateFrame() override;

    std::vector<Source> _sources;
    Vector3 _up{0.0f, 1.0f, 0.0f};
};

/// Places its object between two of its descendants that something else moves, as a body rides on its wheel sets: their
/// places on it fall on the line between them, and they stay where they were put.
class BetweenAnchors : public Component {
public:
    static void Describe(Fields<BetweenAnchors>& fields);

    /// Places it now, not only at the end of the frame.
    void Apply();

private:
    void OnLateFrame() override { Apply(); }

    Ref<Transform> _rear;
    Ref<Transform> _front;
    Vector3 _rearAt;  ///< m, where the rear one sits on it, in its own space; they lie along its z axis
    Vector3 _frontAt;
};

}  // namespace Engine
