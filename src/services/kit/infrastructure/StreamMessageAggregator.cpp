#include "services/kit/infrastructure/StreamMessageAggregator.h"

namespace CorvellKit {
namespace {

/// Moves bytes from `chunk` until `target` holds `size` of them, and tells whether it does.
bool Fill(OutputBuffer& target, int size, InputBuffer& chunk) {
    target.Write(chunk.Read(std::min(size - target.GetOffset(), chunk.RemainingCount())));
    return target.GetOffset() == size;
}

}  // namespace

OutputBuffer StreamMessageAggregator::Pack(const InputBuffer& payload) {
    const int length = payload.RemainingCount();
    OutputBuffer frame(length + LENGTH_BYTES);
    frame.WriteInt(length).Write(payload.GetBuffer(), payload.GetOffset(), length);
    return frame;
}

void StreamMessageAggregator::Offer(InputBuffer chunk) {
    while (chunk.IsReadable()) {
        if (auto* pending = std::get_if<UncompletedLength>(&uncompleted)) CollectLength(*pending, chunk);
        // Also when the prefix has used up the chunk: the message may be empty.
        if (auto* pending = std::get_if<UncompletedMessage>(&uncompleted)) CollectMessage(*pending, chunk);
    }
}

std::optional<InputBuffer> StreamMessageAggregator::Next() {
    if (aggregated.empty()) return std::nullopt;
    InputBuffer message = std::move(aggregated.front());
    aggregated.pop_front();
    return message;
}

void StreamMessageAggregator::CollectLength(UncompletedLength& pending, InputBuffer& chunk) {
    if (!Fill(pending.length, LENGTH_BYTES, chunk)) return;

    const int length = BinaryUtils::ReadInt(pending.length.GetBuffer(), 0);
    if (length < 0) throw std::invalid_argument(fmt::format("Negative message length: {}", length));
    // The buffer grows with what arrives, never by what the peer announces.
    uncompleted = UncompletedMessage{OutputBuffer(), length};
}

void StreamMessageAggregator::CollectMessage(UncompletedMessage& pending, InputBuffer& chunk) {
    if (!Fill(pending.buffer, pending.length, chunk)) return;

    aggregated.emplace_back(pending.buffer.GetBuffer(), 0, pending.length);
    uncompleted = UncompletedLength();
}

}  // namespace CorvellKit
