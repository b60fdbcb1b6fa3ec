#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Static.h"

namespace Engine {

/// The enabled components of one class, in the order of enabling. Each joins in `OnEnabled` and leaves in `OnDisabled`.
template <class T>
class Roster {
public:
    static void Join(T* member) { _members->push_back(member); }
    static void Leave(T* member) { std::erase(*_members, member); }

    static const std::vector<T*>& All() { return *_members; }
    static T* Latest() { return _members->empty() ? nullptr : _members->back(); }

private:
    static inline Static<std::vector<T*>> _members;
};

}  // namespace Engine
