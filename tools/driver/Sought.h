#pragma once

#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"

namespace Driver {

/// Whether a search that skips inactive objects comes to `object`: it and each object above it, up to `root` or else to
/// its scene's root, are active themselves. `root` itself is searched even when it is inactive.
bool IsReached(const Engine::SceneObject& object, const Engine::SceneObject* root = nullptr);

/// The components of a class in every scene or below one object, answered as a fresh search that skips inactive objects
/// would be, but searched for again only after the hierarchy has changed (`Scenes::Revision`). Between searches it
/// keeps what it found, inactive ones too, drops them as they are destroyed and sifts them for activity at each ask.
template <class T>
class Sought {
public:
    /// In every scene.
    Sought() = default;
    /// Below that object, itself included.
    explicit Sought(const Engine::Ref<Engine::SceneMember>& root) : _root(root), _below(true) {}

    /// As `Scenes::FindAll<T>()`, or `GetAllInChildren<T>()`.
    std::vector<Engine::Ref<T>> All() {
        Refresh();
        std::vector<Engine::Ref<T>> reached;
        for (const Engine::Ref<T>& found : _found) {
            if (IsReached(found)) reached.push_back(found);
        }
        return reached;
    }

    /// As `Scenes::Find<T>()`, or `GetInChildren<T>()`.
    Engine::Ref<T> First() {
        Refresh();
        for (const Engine::Ref<T>& found : _found) {
            if (IsReached(found)) return found;
        }
        return nullptr;
    }

private:
    void Refresh() {
        const std::uint64_t revision = Engine::Scenes::Revision();
        if (std::exchange(_revision, revision) == revision) return;
        if (!_below) {
            _found = Engine::Scenes::FindAll<T>(Engine::Inactive::Include);
        } else if (_root) {
            _found = _root->template GetAllInChildren<T>(Engine::Inactive::Include);
        } else {
            _found.clear();
        }
    }

    bool IsReached(const Engine::Ref<T>& found) const {
        if (!found) return false;
        if (!_below) return Driver::IsReached(*found->GetObject());
        return _root && Driver::IsReached(*found->GetObject(), _root->GetObject().Get());
    }

    Engine::Ref<Engine::SceneMember> _root;
    bool _below = false;
    std::uint64_t _revision = 0;  ///< at 0 nothing has been made yet, so there is nothing to find
    std::vector<Engine::Ref<T>> _found;
};

}  // namespace Driver
