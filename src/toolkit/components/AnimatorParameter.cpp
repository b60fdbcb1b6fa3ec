#include "toolkit/components/AnimatorParameter.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentNode.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace Template::Tools {

AnimatorParameter AnimatorParameter::FromContent(const ContentNode& node) { return AnimatorParameter(node.Text()); }

void AnimatorParameter::Init(const Ref<Animator>& animator) {
    const bool hasName = !_animatorParameterName.empty();
    Hash = hasName ? Animator::StringToHash(_animatorParameterName) : -1;
    IsValid = hasName && animator->HasParameter(Hash);
    if (hasName && !IsValid) Log::Error("Missing animator parameter {}.", _animatorParameterName);
}

}  // namespace Template::Tools
