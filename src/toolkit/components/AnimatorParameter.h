#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class ContentNode;
}  // namespace Engine

namespace Template::Tools {

/// An animator's parameter by name, which is all that content writes. Its user skips it while it is not valid.
class AnimatorParameter {
public:
    explicit AnimatorParameter(std::string name = {}) : _animatorParameterName(std::move(name)) {}
    static AnimatorParameter FromContent(const Engine::ContentNode& node);

    /// Looks the name up. One that the animator lacks is an error; an empty one is just not valid.
    void Init(const Engine::Ref<Engine::Animator>& animator);

    const std::string& AnimatorParameterName() const { return _animatorParameterName; }

    bool IsValid = false;
    int Hash = -1;

private:
    std::string _animatorParameterName;
};

}  // namespace Template::Tools
