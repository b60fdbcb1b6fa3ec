/*
 * Keeps the record by which handles learn that a receiver is gone, and logs caught exceptions.
 */
#include "engine/core/Receiver.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Engine {
namespace {

// Raised before use, so ids start at 1 and 0 is left for empty handles.
int lastId = 0;

}  // namespace

std::uint64_t Detail::lostReceivers = 0;

void Detail::FreeLife(Life* life) { delete life; }

void Detail::ThrowBadRef(bool wasSet) {
    throw std::logic_error(wasSet ? "The object behind this handle is gone" : "The handle is empty");
}

Receiver::Receiver() : _token(new Detail::Life{this, ++lastId}) {}

Receiver::~Receiver() {
    Expire();
    // Makes Ref::Readable give none, while remaining tokens keep the Life itself.
    _token.Get()->receiver = nullptr;
    if (_token.Get()->readers > 0) ++Detail::lostReceivers;
}

// Call only inside a catch block: a bare throw with no current exception terminates.
void LogCurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Exception(fmt::format("Exception in {}: {}", where, error.what()));
    } catch (...) {
        Log::Exception(fmt::format("Unknown exception in {}", where));
    }
}

}  // namespace Engine
