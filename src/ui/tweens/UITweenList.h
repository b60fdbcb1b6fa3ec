#pragma once

#include "engine/scene/Component.h"

namespace Template::Tools {

/// Keeps a short list of elements on authored slots, and slides them along when one is inserted or removed.
/// Each element is a child of its slot's marker. Adding more elements than there are markers throws.
class UITweenList : public Engine::Component {
public:
    static void Describe(Engine::Fields<UITweenList>& fields);

    void AppendElement(const Engine::Ref<Engine::Transform>& newElement);
    void PrependElement(const Engine::Ref<Engine::Transform>& newElement) { InsertElement(newElement, 0); }
    void InsertElement(const Engine::Ref<Engine::Transform>& newElement, int newElementPosition);

    /// The element stays where it is, for its owner to dispose of.
    void RemoveElement(const Engine::Ref<Engine::Transform>& elementToRemove);

private:
    void Add(const Engine::Ref<Engine::Transform>& element, std::size_t slot);
    /// Only the authored markers exist: one past them throws.
    const Engine::Ref<Engine::Transform>& GetOrCreatePositionMarker(std::size_t positionIndex) const;
    void AssignSlots();
    void RestartSlide();
    Engine::Routine MoveElementsToPositions();

    std::vector<Engine::Ref<Engine::Transform>> _positionMarkers;
    float _timeSec = 0.5f;
    std::vector<Engine::Ref<Engine::Transform>> _elements;  ///< by slot
    Engine::RoutineHandle _moveElementsCoroutine;
};

}  // namespace Template::Tools
