#pragma once

#include <QByteArray>
#include <QMap>

#include <memory>
#include <mutex>

#include "FlatMap.h"
#include "PresenceStatus.h"

namespace client_server_protocol {

// The users' presence records as they travel: per user its id (8 bytes,
// little-endian) and its status (1 byte), ascending by id. Records in the
// form every writer emits are kept as they came and read into a map only
// when someone asks for it, so relaying an event for every user of a server
// costs a copy of its bytes. Any other form (ids out of order or repeated, a
// status outside the table, a partial record) is read at once, the later
// record of a user winning, and is written back as that map.
class PresenceStatusRecords
{
public:
    PresenceStatusRecords() = default;
    explicit PresenceStatusRecords(const QMap<qint64, PresenceStatus> &map);

    // Never fails: every byte string reads as some map.
    static PresenceStatusRecords fromByteArray(const QByteArray &bytes);
    const QByteArray &toByteArray() const { return m_bytes; }

    // Safe to call from several threads on copies of one value.
    const FlatMap<qint64, PresenceStatus> &map() const;

    bool operator==(const PresenceStatusRecords &other) const { return m_bytes == other.m_bytes; }

private:
    struct Read
    {
        std::once_flag once;
        FlatMap<qint64, PresenceStatus> map;
    };

    // Whole records, ascending by id, every status in the table.
    static bool isWriterForm(const QByteArray &bytes);
    static FlatMap<qint64, PresenceStatus> readRecords(const QByteArray &bytes);
    static QByteArray writeRecords(const FlatMap<qint64, PresenceStatus> &map);

    QByteArray m_bytes;
    // Shared by copies; null for no records.
    std::shared_ptr<Read> m_read;
};

} // namespace client_server_protocol
