// Decoders of message entities given arbitrary bytes. Besides not crashing
// or reading past the input (ASan), every value that a decoder accepts must
// survive encode -> decode unchanged, and encoding it again must give the
// same bytes, so that stored and sent forms never drift.
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "AttachmentProperties.h"
#include "DateTimeDuration.h"
#include "DiscussionChart.h"
#include "DiscussionChartSerializer.h"
#include "LocalDataItem.h"
#include "TextMessageBroadcastRecipients.h"
#include "TextMessageProperties.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageUserReactions.h"
#include "UnreadTextMessagesSummary.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// fromByteArray has no way here to report a refusal, so whatever value it returns for bad input
// must survive the round trip too.
template<typename T>
void checkStable(const QByteArray &input)
{
    const T first = T::fromByteArray(input);
    const QByteArray encoded = first.toByteArray();
    const T second = T::fromByteArray(encoded);
    check(second == first);
    check(second.toByteArray() == encoded);
}

// The type of the output argument selects the overload for the map.
template<typename Map>
void checkMapStable(const QByteArray &input)
{
    Map first;
    if (!DiscussionChartSerializer::fromByteArray(input, &first)) {
        // A refusal must leave the map empty; entries read before the damage may not remain in it.
        check(first.isEmpty());
        return;
    }
    const QByteArray encoded = DiscussionChartSerializer::toByteArray(first);
    Map second;
    check(DiscussionChartSerializer::fromByteArray(encoded, &second));
    check(second == first);
    check(DiscussionChartSerializer::toByteArray(second) == encoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    // A deep copy, so that a read past the end lands outside the buffer.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // No byte selects a decoder: each one gets the whole input, so a single input exercises them
    // all.
    checkStable<TextMessageProperties>(input);
    checkStable<TextMessageUserReactions>(input);
    checkStable<DateTimeDuration>(input);
    checkStable<DiscussionChart>(input);
    checkStable<UnreadTextMessagesSummary>(input);
    checkStable<TextMessageBroadcastRecipients>(input);
    checkMapStable<QMap<qint64, FlatSet<qint64>>>(input);
    checkMapStable<QMap<qint64, qint64>>(input);

    const TextMessageReadTimestamps marks = TextMessageReadTimestamps::fromByteArray(input);
    // The written form takes 16 bytes per entry, so 3 entries must give 48 bytes, with nothing
    // before or after them.
    check(marks.toByteArray().size() == marks.size() * 16);
    check(TextMessageReadTimestamps::fromByteArray(marks.toByteArray()) == marks);
    // Reading the timestamps straight from the bytes must give the same result as decoding all the
    // properties and asking for them, for damaged input as well.
    check(TextMessageProperties::textMessageReadTimestampsFromByteArray(input)
          == TextMessageProperties::fromByteArray(input).textMessageReadTimestamps());

    AttachmentProperties attachmentProperties;
    if (AttachmentProperties::fromByteArray(input, &attachmentProperties)) {
        AttachmentProperties again;
        // Preset to the opposite flag, so the decoder has to set it. If it left the flag alone, a
        // true would come back as false and the comparison below would fail.
        again.setHasThumbnail(!attachmentProperties.hasThumbnail());
        check(AttachmentProperties::fromByteArray(attachmentProperties.toByteArray(), &again));
        check(again == attachmentProperties);
    }

    LocalDataItem item(1, LocalDataItemDataType::TextMessagesReadTimestamps, input);
    const QMap<qint64, qint64> readTimes = item.dataAsTextMessagesReadTimestamps();
    // Starts with another data type and no bytes, so what is read back can only come from
    // fromTextMessagesReadTimestamps.
    LocalDataItem rewritten(1, LocalDataItemDataType::Undefined, QByteArray());
    rewritten.fromTextMessagesReadTimestamps(readTimes);
    // Only the maps are compared, since the fuzzed bytes may differ from what the item writes for
    // the same map.
    check(rewritten.dataAsTextMessagesReadTimestamps() == readTimes);
    return 0;
}
