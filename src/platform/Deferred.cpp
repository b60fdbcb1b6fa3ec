/*
 * Keeps callbacks in one queue and runs them from a system registered for the AfterPhysics phase.
 * Both asking functions append an entry with the current frame and a due time, and the system
 * later takes out the entries that are due and calls them.
 */
#include "platform/Deferred.h"

#include <deque>
#include <vector>

#include "engine/System.h"
#include "engine/core/Guarded.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace Platform {
namespace {

struct Answer {
    int askedInFrame = 0;
    double dueAt = 0;  ///< real time
    std::function<void()> deliver;
};

Static<std::deque<Answer>> answers;

// Both conditions must hold: an answer asked for in frame 10 waits for frame 11 even when its due
// time is 0 or has passed.
bool IsDue(const Answer& answer) {
    return answer.askedInFrame < Time::Frame() && answer.dueAt <= Time::PreciseNow(true);
}

void DeliverPlatformAnswers() {
    // In the order asked; a slow answer lets those behind it pass.
    std::vector<std::function<void()>> due;
    for (auto answer = answers->begin(); answer != answers->end();) {
        if (!IsDue(*answer)) {
            ++answer;
            continue;
        }
        // Due answers leave the queue before the first one runs, because an answer may ask for
        // another, and appending to the deque would invalidate this loop's iterator.
        due.push_back(std::move(answer->deliver));
        answer = answers->erase(answer);
    }
    for (const auto& deliver : due) RunGuarded("an answer of the platform", deliver);
}

}  // namespace

REGISTER_SYSTEM(Phase::AfterPhysics, DeliverPlatformAnswers);

void AnswerNextFrame(std::function<void()> answer) { answers->push_back({Time::Frame(), 0, std::move(answer)}); }

void AnswerAfter(double realSeconds, std::function<void()> answer) {
    answers->push_back({Time::Frame(), Time::PreciseNow(true) + realSeconds, std::move(answer)});
}

}  // namespace Platform
