#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace CorvellKit {

using Bytes = std::vector<uint8_t>;

/// Big-endian 32-bit integers. The caller checks the bounds.
namespace BinaryUtils {
int32_t ReadInt(std::span<const uint8_t> array, int offset);
void WriteInt(std::span<uint8_t> array, int offset, int32_t value);
}  // namespace BinaryUtils

/// A byte array, never empty, and a position in it. Every misuse is a `std::invalid_argument`.
class Buffer {
public:
    static constexpr int BYTE_SIZE = 1;
    static constexpr int INT_SIZE = 4;

    const Bytes& GetBuffer() const { return buffer_Conflict; }
    int GetOffset() const { return offset_Conflict; }

protected:
    Buffer(Bytes array, int offset);

    int Length() const { return static_cast<int>(buffer_Conflict.size()); }

    Bytes buffer_Conflict;
    int offset_Conflict;
};

/// Reads the bytes between the offset and a limit.
class InputBuffer : public Buffer {
public:
    InputBuffer(Bytes array, int offset, int limit);
    /// Reads the whole array.
    explicit InputBuffer(Bytes array);

    void SetLimit(int limit);
    void SetOffset(int offset);
    void Skip(int count) { SetOffset(offset_Conflict + count); }

    int RemainingCount() const { return _limit - offset_Conflict; }
    bool IsReadable() const { return offset_Conflict < _limit; }
    void EnsureReadable(int count) const;

    Bytes Read(int count);
    uint8_t ReadByte();
    int32_t ReadInt();

private:
    int _limit;
};

/// Collects bytes, growing as needed. The offset counts those written; the array's length is the capacity.
class OutputBuffer : public Buffer {
public:
    static constexpr int DEFAULT_INITIAL_SIZE = 32;

    explicit OutputBuffer(int capacity = DEFAULT_INITIAL_SIZE);

    /// Makes room for `count` more bytes.
    void Grow(int count);

    void Write(std::span<const uint8_t> array);
    void Write(std::span<const uint8_t> array, int from, int count);
    OutputBuffer& WriteByte(int value);
    OutputBuffer& WriteInt(int32_t value);

    /// The bytes written so far.
    Bytes TrimmedBuffer() const;

private:
    void GrowActually(int count);
};

}  // namespace CorvellKit
