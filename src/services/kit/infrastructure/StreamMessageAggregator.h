#pragma once

#include <deque>
#include <optional>
#include <variant>

#include "services/kit/infrastructure/Buffer.h"

namespace CorvellKit {

/// Frames messages for a TCP stream (a 4-byte big-endian length, then the payload) and reassembles received ones.
class StreamMessageAggregator {
public:
    static constexpr int LENGTH_BYTES = 4;

    /// The frame of what `payload` has left to read.
    static OutputBuffer Pack(const InputBuffer& payload);

    /// Takes a received chunk, cut anywhere. A negative length in it is a `std::invalid_argument`.
    void Offer(InputBuffer chunk);

    /// The oldest whole message not yet taken.
    std::optional<InputBuffer> Next();

private:
    struct UncompletedLength {
        OutputBuffer length{LENGTH_BYTES};
    };
    struct UncompletedMessage {
        OutputBuffer buffer;
        int length = 0;
    };
    using Uncompleted = std::variant<UncompletedLength, UncompletedMessage>;

    void CollectLength(UncompletedLength& pending, InputBuffer& chunk);
    void CollectMessage(UncompletedMessage& pending, InputBuffer& chunk);

    std::deque<InputBuffer> aggregated;
    Uncompleted uncompleted = UncompletedLength();
};

}  // namespace CorvellKit
