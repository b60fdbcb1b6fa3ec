/*
 * Moves integers and bytes in and out of a vector that each buffer owns, with one offset marking
 * how far it has got. Reads compare the wanted count with what is left before the limit, so a
 * refused read throws and leaves the offset where it was. Writes go the other way: they make room
 * first, store at the offset and then advance it.
 */
#include "services/kit/infrastructure/Buffer.h"

namespace CorvellKit {

int32_t BinaryUtils::ReadInt(std::span<const uint8_t> array, int offset) {
    uint32_t bits = 0;
    // Each step moves the earlier bytes up by eight bits, so 00 00 01 02 gives 1 * 256 + 2 = 258.
    for (const uint8_t byte : array.subspan(offset, Buffer::INT_SIZE)) bits = bits << 8 | byte;
    return static_cast<int32_t>(bits);
}

void BinaryUtils::WriteInt(std::span<uint8_t> array, int offset, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = Buffer::INT_SIZE - 1; i >= 0; --i) {
        array[offset + i] = static_cast<uint8_t>(bits);
        bits >>= 8;
    }
}

Buffer::Buffer(Bytes array, int offset) : buffer_Conflict(std::move(array)), offset_Conflict(offset) {
    if (offset < 0 || offset >= Length()) {
        throw std::invalid_argument(fmt::format("offset={}, buffer len={}", offset, Length()));
    }
}

// The base constructor has to check the offset first, because SetLimit measures the new limit
// against it.
InputBuffer::InputBuffer(Bytes array, int offset, int limit) : Buffer(std::move(array), offset) { SetLimit(limit); }

InputBuffer::InputBuffer(Bytes array) : Buffer(std::move(array), 0), _limit(Length()) {}

void InputBuffer::SetLimit(int limit) {
    if (limit < offset_Conflict || limit > Length()) {
        throw std::invalid_argument(
            fmt::format("new limit: {}, buf len: {}, offset: {}", limit, Length(), offset_Conflict));
    }
    _limit = limit;
}

void InputBuffer::SetOffset(int offset) {
    // An offset equal to the limit is allowed and means that everything has been read.
    if (offset < 0 || offset > _limit) {
        throw std::invalid_argument(fmt::format("new offset: {}, buf len: {}", offset, Length()));
    }
    offset_Conflict = offset;
}

void InputBuffer::EnsureReadable(int count) const {
    if (count < 0 || count > RemainingCount()) {
        throw std::invalid_argument(
            fmt::format("Reached end of buffer. Required to read: {}, buffer offset: {}, limit: {}", count,
                        offset_Conflict, _limit));
    }
}

Bytes InputBuffer::Read(int count) {
    EnsureReadable(count);
    const auto first = buffer_Conflict.begin() + offset_Conflict;
    offset_Conflict += count;
    return {first, first + count};
}

uint8_t InputBuffer::ReadByte() {
    EnsureReadable(BYTE_SIZE);
    return buffer_Conflict[offset_Conflict++];
}

// The bytes that Read returns live until the end of this expression, so the span over them stays
// valid.
int32_t InputBuffer::ReadInt() { return BinaryUtils::ReadInt(Read(INT_SIZE), 0); }

// A capacity of 0 or less gives an empty array, which the base constructor refuses. The max keeps
// a negative value from becoming a huge unsigned size.
OutputBuffer::OutputBuffer(int capacity) : Buffer(Bytes(std::max(capacity, 0)), 0) {}

void OutputBuffer::Grow(int count) {
    if (count > Length() - offset_Conflict) GrowActually(count);
}

void OutputBuffer::GrowActually(int count) {
    // Doubling keeps reallocations rare. With 32 bytes and an offset of 30, 4 more give max(64,
    // 34) = 64, while 100 more give max(64, 130) = 130.
    buffer_Conflict.resize(std::max(2 * buffer_Conflict.size(), static_cast<size_t>(offset_Conflict) + count));
}

void OutputBuffer::Write(std::span<const uint8_t> array) {
    const int count = static_cast<int>(array.size());
    Grow(count);
    std::ranges::copy(array, buffer_Conflict.begin() + offset_Conflict);
    offset_Conflict += count;
}

void OutputBuffer::Write(std::span<const uint8_t> array, int from, int count) { Write(array.subspan(from, count)); }

OutputBuffer& OutputBuffer::WriteByte(int value) {
    Grow(BYTE_SIZE);
    buffer_Conflict[offset_Conflict++] = static_cast<uint8_t>(value);
    return *this;
}

OutputBuffer& OutputBuffer::WriteInt(int32_t value) {
    Grow(INT_SIZE);
    BinaryUtils::WriteInt(buffer_Conflict, offset_Conflict, value);
    offset_Conflict += INT_SIZE;
    return *this;
}

Bytes OutputBuffer::TrimmedBuffer() const {
    return {buffer_Conflict.begin(), buffer_Conflict.begin() + offset_Conflict};
}

}  // namespace CorvellKit
