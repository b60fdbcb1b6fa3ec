#include "toolkit/tweens/TweenAlongPath.h"

#include "engine/content/Fields.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::Tools {

REGISTER_TYPE(TweenAlongPath, Component);

void TweenAlongPath::Describe(Fields<TweenAlongPath>& fields) {
    fields.Required("points", &TweenAlongPath::_points)
        .Add("fullTimeSec", &TweenAlongPath::_fullTimeSec)
        .Add("runOnEnable", &TweenAlongPath::_runOnEnable);
}

void TweenAlongPath::OnStarted() {
    if (_runOnEnable) StartRoutine(Run());
}

std::vector<Ref<Transform>> TweenAlongPath::Path() const {
    auto path = _points;
    if (!_points.empty()) path.push_back(_points.front());
    return path;
}

void TweenAlongPath::MoveToStart() {
    if (!_points.empty()) GetTransform()->SetPose(_points.front()->Position(), _points.front()->Rotation());
}

Routine TweenAlongPath::Run() {
    const auto path = Path();
    const auto legLength = [&](std::size_t end) { return Distance(path[end - 1]->Position(), path[end]->Position()); };
    float lapLength = 0.0f;
    for (std::size_t end = 1; end < path.size(); ++end) lapLength += legLength(end);

    for (std::size_t end = 1; end < path.size(); ++end) {
        const float time = lapLength > 0.0f ? _fullTimeSec * legLength(end) / lapLength : 0.0f;
        co_await SimpleTween::Tween(time, [this, from = path[end - 1], to = path[end]](float progress) {
            GetTransform()->SetPose(Lerp(from->Position(), to->Position(), progress),
                                    Lerp(from->Rotation(), to->Rotation(), progress));
        });
    }
}

}  // namespace Template::Tools
