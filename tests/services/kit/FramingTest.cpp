/*
 * Tests a framing that puts a four-byte length before each message, and the bounds checks of the
 * buffers beneath it. Bytes go into an aggregator through Offer in arbitrary pieces and come out
 * of Next as whole messages until none is ready.
 */
#include "services/kit/infrastructure/StreamMessageAggregator.h"

using namespace CorvellKit;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

std::vector<Bytes> TakeMessages(StreamMessageAggregator& aggregator) {
    std::vector<Bytes> messages;
    while (auto message = aggregator.Next()) messages.push_back(message->Read(message->RemainingCount()));
    return messages;
}

}  // namespace

TEST(Framing, MessagesSurviveEveryWayOfCuttingTheStream) {
    // Empty messages must come out as messages too, and the run of 0xFF would read as a negative
    // length if the aggregator lost its place.
    const std::vector<Bytes> messages = {{1, 2, 3}, {}, Bytes(70, 0xFF), {9}, {}};
    OutputBuffer stream;
    for (const Bytes& message : messages) stream.WriteInt(static_cast<int>(message.size())).Write(message);

    // From single bytes up to the whole stream of 94: five lengths of 4 bytes and 74 bytes of
    // content.
    for (int chunkSize = 1; chunkSize <= stream.GetOffset(); ++chunkSize) {
        SCOPED_TRACE(chunkSize);
        InputBuffer unsent(stream.TrimmedBuffer());
        StreamMessageAggregator aggregator;
        while (unsent.IsReadable()) {
            aggregator.Offer(InputBuffer(unsent.Read(std::min(chunkSize, unsent.RemainingCount()))));
        }
        EXPECT_EQ(TakeMessages(aggregator), messages);
    }
}

TEST(Framing, PackFramesOnlyTheUnreadBytes) {
    const InputBuffer payload({7, 8, 9, 10}, 1, 3);
    EXPECT_THAT(StreamMessageAggregator::Pack(payload).TrimmedBuffer(), ElementsAre(0, 0, 0, 2, 8, 9));
}

TEST(Framing, AnAnnouncedLengthIsNotTrusted) {
    StreamMessageAggregator huge;
    // 2,147,483,647 bytes are announced and two are there, so the message merely counts as
    // incomplete.
    huge.Offer(InputBuffer({0x7F, 0xFF, 0xFF, 0xFF, 1, 2}));
    EXPECT_FALSE(huge.Next());

    StreamMessageAggregator negative;
    EXPECT_THROW(negative.Offer(InputBuffer({0x80, 0, 0, 0, 1})), std::invalid_argument);
}

TEST(Framing, BuffersRefuseToLeaveTheirBounds) {
    const auto fails = [](const char* text) { return ThrowsMessage<std::invalid_argument>(StrEq(text)); };
    InputBuffer input({1, 2, 3}, 1, 2);
    EXPECT_THAT([] { InputBuffer empty{Bytes()}; }, fails("offset=0, buffer len=0"));
    EXPECT_THAT([&] { input.SetLimit(4); }, fails("new limit: 4, buf len: 3, offset: 1"));
    EXPECT_THAT([&] { input.Skip(2); }, fails("new offset: 3, buf len: 3"));
    EXPECT_THAT([&] { input.ReadInt(); },
                fails("Reached end of buffer. Required to read: 4, buffer offset: 1, limit: 2"));
    // The refused calls must have left offset 1 and limit 2 as they were.
    EXPECT_EQ(input.ReadByte(), 2);
}
