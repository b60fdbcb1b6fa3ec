/*
 * Shows the search screen on the main layer and turns what happens there into one of three
 * results. With a network it waits a random time that a cancel can cut short; without one it shows
 * the error until the player closes it. Each path sets its result first, and then the screen's
 * state is closed.
 */
#include "pvp/screens/PvpPlayersSearchImpl.h"

#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "pvp/screens/UIPvpSearch.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "toolkit/routines/Waits.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/elements/UIState.h"

using namespace Engine;

namespace GameCore {
namespace {

Routine Search(Template::Tools::TaskContext<PvpPlayersSearchImpl::ResultPtr> context, float minSearchTimeSec,
               float maxSearchTimeSec) {
    const UIStatePtr state = UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIPvpSearch>()});
    const Ref<UILayer> layer = UIManager::MainLayer();
    layer->AddState(state);
    const Ref<UIPvpSearch> screen = layer->GetElement<UIPvpSearch>();

    if (Network::IsReachable()) {
        screen->ShowSearch();
        const float waitSec = Random::Range(minSearchTimeSec, maxSearchTimeSec);
        // The wait ends on the time or on a press without telling which, so the flag is read again
        // below. A press seen just as the time runs out still counts as a cancel.
        co_await Template::Tools::WaitForSecondsOrCondition(waitSec, [screen] { return screen->IsCancelPressed(); });
        if (screen->IsCancelPressed()) {
            context.SetResult(std::make_shared<PlayerSearchResult_Cancelled>());
        } else {
            context.SetResult(std::make_shared<PlayerSearchResult_Success>());
        }
    } else {
        screen->ShowError();
        co_await Until([screen] { return screen->IsCancelPressed(); });
        context.SetResult(std::make_shared<PlayerSearchResult_Failed>());
    }
    // Must be the same state object that was added above.
    layer->CloseState(state);
}

}  // namespace

Template::Tools::Task<PvpPlayersSearchImpl::ResultPtr> PvpPlayersSearchImpl::SearchPlayers(float minSearchTimeSec,
                                                                                           float maxSearchTimeSec) {
    // The limits are captured by value because the lambda outlives this call.
    return Template::Tools::Task<ResultPtr>([minSearchTimeSec, maxSearchTimeSec](auto context) {
        return Search(context, minSearchTimeSec, maxSearchTimeSec);
    });
}

}  // namespace GameCore
