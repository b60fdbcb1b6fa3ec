/*
 * Both steps of the review flow go through one helper, which records the step's name at once and
 * reports success through the deferred queue, so the callback never runs inside the call.
 */
#include "platform/AppReview.h"

#include "platform/Deferred.h"
#include "platform/Recorder.h"

namespace Platform {
namespace {

class AppReviewStandIn : public IAppReview {
public:
    void RequestReviewFlow(OnDone onDone) override { Succeed("RequestReviewFlow", onDone); }
    void LaunchReviewFlow(OnDone onDone) override { Succeed("LaunchReviewFlow", onDone); }

private:
    static void Succeed(std::string_view call, const OnDone& onDone) {
        Recorder("review").Record(call);
        AnswerNextFrame([onDone] { onDone(std::nullopt); });
    }
};

}  // namespace

std::shared_ptr<IAppReview> IAppReview::MakeDefault() { return std::make_shared<AppReviewStandIn>(); }

}  // namespace Platform
