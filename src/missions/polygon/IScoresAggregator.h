#pragma once

#include "engine/core/Event.h"

namespace GameCore {

/// A source of the practice range's score, such as the range's controller of pop-up targets.
class IScoresAggregator {
public:
    virtual ~IScoresAggregator() = default;

    virtual float Scores() const = 0;
    /// Raised after every change of `Scores`.
    virtual Engine::Event<>& OnScoresChanged() = 0;
};

}  // namespace GameCore
