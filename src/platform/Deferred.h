#pragma once

#include <functional>

namespace Platform {

/// Runs `answer` in the next frame, before the components, whatever the time scale. A phone's services never answer
/// inside the call that asked, and callers rely on that, so the stand-ins answer through this.
void AnswerNextFrame(std::function<void()> answer);
/// The same, once `realSeconds` of real time have passed as well, for a service that is slow to answer.
void AnswerAfter(double realSeconds, std::function<void()> answer);

}  // namespace Platform
