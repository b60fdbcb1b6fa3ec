#include "toolkit/extensions/Extensions.h"

#include <fmt/format.h>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Template::Tools::Extensions {

bool TimeHavePassed(float startTime, float waitTimeSec) { return waitTimeSec <= Time::Now() - startTime; }

bool TimeHavePassedUnscaled(float startTime, float waitTimeSec) {
    return waitTimeSec <= Time::UnscaledNow() - startTime;
}

float Remap(float value, float originalMin, float originalMax, float targetMin, float targetMax) {
    return Lerp(targetMin, targetMax, InverseLerp(originalMin, originalMax, value));
}

float Remap(float value, float originalMin, float originalMax, float targetMin, float targetMax, const Curve& timing) {
    return Lerp(targetMin, targetMax, timing.Evaluate(InverseLerp(originalMin, originalMax, value)));
}

Vector3 Remap(float value, float originalMin, float originalMax, Vector3 targetMin, Vector3 targetMax) {
    return Lerp(targetMin, targetMax, InverseLerp(originalMin, originalMax, value));
}

float DegTo0To360(float angle) { return std::fmod(angle + 360.0f, 360.0f); }

float DegTo180(float angle) {
    const float wrapped = DegTo0To360(angle);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

Vector3 Change(Vector3 vector, const Axes& changes) {
    return {changes.x.value_or(vector.x), changes.y.value_or(vector.y), changes.z.value_or(vector.z)};
}

Vector3 Change(Vector2 vector, const Axes& changes) { return Change(Vector3(vector, 0.0f), {changes.x, changes.y}); }

Vector2 RandomVector2(float maxMagnitude, float minMagnitude) {
    const Vector2 direction = Normalized(Vector2{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)});
    return direction * Random::Range(minMagnitude, maxMagnitude);
}

Vector3 RandomVector3XZ(float maxMagnitude, float minMagnitude) {
    return ToVector3XZ(RandomVector2(maxMagnitude, minMagnitude));
}

bool CheckRandom(float chance01) { return chance01 >= Random::Value(); }

Vector2 TransformDirection(Vector2 globalVector, Vector2 localForward) {
    const float angle = SignedAngle(globalVector, localForward) * DegToRad;
    return Length(globalVector) * Vector2(std::sin(angle), std::cos(angle));
}

Vector2 RoundToDirection(Vector2 vector, float degStep) {
    const float angle = Round(std::atan2(vector.y, vector.x) * RadToDeg / degStep) * degStep * DegToRad;
    return Length(vector) * Vector2(std::cos(angle), std::sin(angle));
}

float CalculateLineLength(std::span<const Vector3> points) {
    float length = 0.0f;
    for (size_t index = 1; index < points.size(); ++index) length += Distance(points[index - 1], points[index]);
    return length;
}

Vector3 ClosestLinePoint(Vector3 lineStart, Vector3 lineDirection, Vector3 target) {
    return lineStart + Project(target - lineStart, lineDirection);
}

Vector3 ParseVector3(std::string_view text) {
    for (const std::string& opened : Text::Split(text, '(') | std::views::drop(1)) {
        const size_t close = opened.find(')');
        const std::vector<std::string> pieces = Text::Split(opened.substr(0, close), ',');
        if (close == std::string::npos || pieces.size() != 3) continue;

        const auto x = Text::ParseFloat(pieces[0]);
        const auto y = Text::ParseFloat(pieces[1]);
        const auto z = Text::ParseFloat(pieces[2]);
        if (x && y && z) return {*x, *y, *z};
    }
    throw std::invalid_argument(fmt::format("There is no vector in \"{}\"", text));
}

std::string ToHexString(Color color) {
    std::string text;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        text += fmt::format("{:02X}", TruncateToInt(channel * 255.0f) & 0xFF);
    }
    return text;
}

Rect GetIntersection(const Rect& rect, const Rect& area) {
    const Vector2 min = glm::clamp(glm::clamp(rect.Min(), area.Min(), area.Max()), rect.Min(), rect.Max());
    const Vector2 size = glm::clamp(glm::min(rect.Max(), area.Max()) - min, Vector2(0.0f), rect.Size());
    return {min.x, min.y, size.x, size.y};
}

void SetNativePivot(const Ref<Image>& image) { image->GetRectTransform()->SetPivot(image->GetSprite().Pivot()); }

void UpdateLayout(const Ref<Component>& owner, const Ref<RectTransform>& rect) {
    if (owner->IsActiveAndEnabled()) SkipFrameAndExecute(owner, [rect] { Layout::RebuildNow(rect); });
}

Routine ExecuteAfterDelay(float waitForSecs, std::function<void()> action, bool useUnscaledTime) {
    co_await Delay{waitForSecs, useUnscaledTime};
    if (action) action();
}

RoutineHandle SkipFrameAndExecute(const Ref<Component>& owner, std::function<void()> action, int skipFrames) {
    return owner->StartRoutine(SkipFrameAndExecuteImpl(std::move(action), skipFrames));
}

Routine SkipFrameAndExecuteImpl(std::function<void()> action, int skipFrames) {
    for (int frame = 0; frame < skipFrames; ++frame) co_await NextFrame;
    if (action) action();
}

}  // namespace Template::Tools::Extensions
