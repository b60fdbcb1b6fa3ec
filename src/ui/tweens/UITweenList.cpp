/*
 * Holds elements in slot order and parents each to the marker of its slot, so that being in place
 * means a local position of zero. Inserting or removing reassigns the parents and then restarts
 * one slide, which brings the remaining local offsets down to zero.
 */
#include "ui/tweens/UITweenList.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(UITweenList, Component);

void UITweenList::Describe(Fields<UITweenList>& fields) {
    fields.Required("positionMarkers", &UITweenList::_positionMarkers).Add("timeSec", &UITweenList::_timeSec);
}

// No slide is needed here: the others keep their slots, and Add puts the new element right on its
// marker.
void UITweenList::AppendElement(const Ref<Transform>& newElement) { Add(newElement, _elements.size()); }

void UITweenList::InsertElement(const Ref<Transform>& newElement, int newElementPosition) {
    Add(newElement, std::max(0, newElementPosition));
    RestartSlide();
}

void UITweenList::RemoveElement(const Ref<Transform>& elementToRemove) {
    // Erases every entry equal to the element, so one added twice leaves both of its slots.
    if (std::erase(_elements, elementToRemove) == 0) {
        Log::Error("Element {} not found in list.", elementToRemove->GetObject()->Name());
        return;
    }
    AssignSlots();
    RestartSlide();
}

void UITweenList::Add(const Ref<Transform>& element, std::size_t slot) {
    // This comes before the insertion so that a missing marker throws while the list is still
    // unchanged. With three elements, slot 7 needs marker 7 to exist, though the element then goes
    // in at slot 3.
    GetOrCreatePositionMarker(std::max(slot, _elements.size()));  // the slot asked for, and the one the list grows into
    _elements.insert(_elements.begin() + std::min(slot, _elements.size()), element);
    AssignSlots();
    element->SetLocalPosition(Zero);
}

const Ref<Transform>& UITweenList::GetOrCreatePositionMarker(std::size_t positionIndex) const {
    if (positionIndex >= _positionMarkers.size()) {
        throw std::logic_error(
            "Чтобы добавлять новые маркеры позиций, нужно завести префаб маркера и инстанцировать его, пока лень.");
    }
    return _positionMarkers[positionIndex];
}

void UITweenList::AssignSlots() {
    for (std::size_t slot = 0; slot < _elements.size(); ++slot) {
        _elements[slot]->SetParent(GetOrCreatePositionMarker(slot));
    }
}

void UITweenList::RestartSlide() {
    CoroutineStopAndReplace(_moveElementsCoroutine, StartRoutine(MoveElementsToPositions()));
}

Routine UITweenList::MoveElementsToPositions() {
    // Each step takes its share of the offset that is left, which eases the slide out.
    co_await SimpleTween::Tween(_timeSec, [this](float progress) {
        // For an offset of 100, steps at progress 0.25, 0.5 and 1 leave 75, 37.5 and 0. The list
        // is read at each step, so an element added during the slide joins it.
        for (const auto& element : _elements) element->SetLocalPosition(Lerp(element->LocalPosition(), Zero, progress));
    });
}

}  // namespace Template::Tools
