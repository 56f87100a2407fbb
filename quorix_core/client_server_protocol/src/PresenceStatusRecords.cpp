#include "PresenceStatusRecords.h"

#include <QtEndian>

#include <array>

namespace client_server_protocol {

namespace {

constexpr qsizetype kRecordSize = 9;

// The status bytes of the table: 0 to 3 and 5 to 7.
constexpr auto kKnownStatus = [] {
    std::array<bool, 256> known {};
    for (const int status : {0, 1, 2, 3, 5, 6, 7}) {
        known[status] = true;
    }
    return known;
}();

} // namespace

PresenceStatusRecords::PresenceStatusRecords(const QMap<qint64, PresenceStatus> &map)
    : m_read(std::make_shared<Read>())
{
    FlatMap<qint64, PresenceStatus> flat(map);
    m_bytes = writeRecords(flat);
    std::call_once(m_read->once, [&] { m_read->map = std::move(flat); });
}

PresenceStatusRecords PresenceStatusRecords::fromByteArray(const QByteArray &bytes)
{
    PresenceStatusRecords records;
    if (bytes.isEmpty()) {
        return records;
    }
    records.m_read = std::make_shared<Read>();
    if (isWriterForm(bytes)) {
        records.m_bytes = bytes;
        return records;
    }
    // Read now, so that what an odd status logs is logged as it arrives.
    FlatMap<qint64, PresenceStatus> map = readRecords(bytes);
    records.m_bytes = writeRecords(map);
    std::call_once(records.m_read->once, [&] { records.m_read->map = std::move(map); });
    return records;
}

const FlatMap<qint64, PresenceStatus> &PresenceStatusRecords::map() const
{
    static const FlatMap<qint64, PresenceStatus> kNone;
    if (!m_read) {
        return kNone;
    }
    std::call_once(m_read->once, [this] { m_read->map = readRecords(m_bytes); });
    return m_read->map;
}

bool PresenceStatusRecords::isWriterForm(const QByteArray &bytes)
{
    if (bytes.size() % kRecordSize != 0) {
        return false;
    }
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    // Order and statuses are gathered without a branch per record, so the
    // loop over a few thousand records stays short.
    const uchar *const end = p + bytes.size();
    qint64 previous = qFromLittleEndian<qint64>(p);
    bool known = kKnownStatus[p[8]];
    bool ascending = true;
    p += kRecordSize;
    // Four records a round, each compared with the one before it.
    for (; end - p >= 4 * kRecordSize; p += 4 * kRecordSize) {
        const qint64 a = qFromLittleEndian<qint64>(p);
        const qint64 b = qFromLittleEndian<qint64>(p + kRecordSize);
        const qint64 c = qFromLittleEndian<qint64>(p + 2 * kRecordSize);
        const qint64 d = qFromLittleEndian<qint64>(p + 3 * kRecordSize);
        ascending &= (previous < a) & (a < b) & (b < c) & (c < d);
        known &= kKnownStatus[p[8]] & kKnownStatus[p[kRecordSize + 8]]
            & kKnownStatus[p[2 * kRecordSize + 8]] & kKnownStatus[p[3 * kRecordSize + 8]];
        previous = d;
    }
    for (; p != end; p += kRecordSize) {
        const qint64 userId = qFromLittleEndian<qint64>(p);
        ascending &= previous < userId;
        known &= kKnownStatus[p[8]];
        previous = userId;
    }
    return ascending && known;
}

FlatMap<qint64, PresenceStatus> PresenceStatusRecords::readRecords(const QByteArray &bytes)
{
    // Records in the order they came, every status read (and logged) as in
    // the map form; bytes after the last whole record are ignored.
    QList<std::pair<qint64, PresenceStatus>> records(bytes.size() / kRecordSize);
    const char *p = bytes.constData();
    for (auto &[userId, status] : records) {
        userId = qFromLittleEndian<qint64>(p);
        status = PresenceStatus::fromInt(qint8(p[8]));
        p += kRecordSize;
    }
    return FlatMap<qint64, PresenceStatus>::fromPairs(std::move(records));
}

QByteArray PresenceStatusRecords::writeRecords(const FlatMap<qint64, PresenceStatus> &map)
{
    QByteArray bytes(map.size() * kRecordSize, Qt::Uninitialized);
    char *p = bytes.data();
    for (const auto &[userId, status] : map) {
        qToLittleEndian<qint64>(userId, p);
        p[8] = char(status.value());
        p += kRecordSize;
    }
    return bytes;
}

} // namespace client_server_protocol
