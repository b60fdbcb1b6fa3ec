#include "platform/Deferred.h"

#include <deque>

#include "engine/System.h"
#include "engine/core/Guarded.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Platform {
namespace {

struct Answer {
    int askedInFrame = 0;
    std::function<void()> deliver;
};

Static<std::deque<Answer>> answers;

void DeliverPlatformAnswers() {
    while (!answers->empty() && answers->front().askedInFrame < Time::Frame()) {
        const auto deliver = std::move(answers->front().deliver);
        answers->pop_front();
        RunGuarded("an answer of the platform", deliver);
    }
}

}  // namespace

REGISTER_SYSTEM(Phase::AfterPhysics, DeliverPlatformAnswers);

void AnswerNextFrame(std::function<void()> answer) { answers->push_back({Time::Frame(), std::move(answer)}); }

}  // namespace Platform
