#pragma once

#include <memory>

#include "toolkit/tasks/Task.h"

namespace GameCore {

/// The wait before a match, as if opponents were being matched. Nobody is contacted: the opponents are bots that the
/// match picks later. Without a network the screen shows its error instead, and the match cannot start.
class PvpPlayersSearchImpl {
public:
    class IPlayerSearchResult {
    public:
        virtual ~IPlayerSearchResult() = default;
    };

    using ResultPtr = std::shared_ptr<IPlayerSearchResult>;

    /// Shows the search screen over the main layer for a random time in [min, max] seconds of the scaled clock. The
    /// network is asked once, at the start.
    static Template::Tools::Task<ResultPtr> SearchPlayers(float minSearchTimeSec, float maxSearchTimeSec);
};

/// The wait ended.
class PlayerSearchResult_Success : public PvpPlayersSearchImpl::IPlayerSearchResult {};
/// There was no network, and the player closed the error.
class PlayerSearchResult_Failed : public PvpPlayersSearchImpl::IPlayerSearchResult {};
/// The player cancelled during the wait.
class PlayerSearchResult_Cancelled : public PvpPlayersSearchImpl::IPlayerSearchResult {};

}  // namespace GameCore
