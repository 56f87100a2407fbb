#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "LogCapture.h"
#include "../MessageChecks.h"
#include "NetworkMessage.h"
#include "../ProtocolTestPrinters.h"
#include "serialization/ArgList.h"

// Table rows for the room, account, sign-up, settings, permission and call
// messages: golden bytes written out by hand, and payloads that take a
// departure from the plain reading, with the log lines they must leave.
namespace message_rows {

using client_server_protocol::NetworkMessage;
using Decode = message_checks::Decode;

inline NetworkMessage *decodeWithDecoder(const QByteArray &bytes)
{
    return NetworkMessage::createFromByteArray(bytes);
}

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// A ByteArray item holding bytes: tag 24, the little-endian length, the
// bytes. For nested records whose own form their classes own.
inline QByteArray blobItem(const QByteArray &bytes)
{
    const qint32 size = qint32(bytes.size());
    QByteArray item(1, char(24));
    for (int shift = 0; shift < 32; shift += 8) {
        item.append(char((size >> shift) & 0xff));
    }
    return item + bytes;
}

struct GoldenRow
{
    QString name;
    std::function<std::unique_ptr<NetworkMessage>()> make;
    QByteArray bytes;
    QString text;
    Decode decode = &decodeWithDecoder;
};

template<typename X>
GoldenRow golden(const X &message, const QByteArray &bytes, const QString &text,
                 Decode decode = &decodeWithDecoder)
{
    return {client_server_protocol::NetworkMessageType(X::kType).name(),
            [message] { return std::unique_ptr<NetworkMessage>(new X(message)); }, bytes, text,
            decode};
}

template<typename X>
GoldenRow golden(const X &message, const char *hex, const QString &text,
                 Decode decode = &decodeWithDecoder)
{
    return golden(message, hexBytes(hex), text, decode);
}

// The message writes exactly the bytes, they read back without a log line
// to the same text and bytes, and the copy matches.
inline void checkGolden(const QList<GoldenRow> &rows)
{
    for (const GoldenRow &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const std::unique_ptr<NetworkMessage> message = row.make();
        const QByteArray &bytes = row.bytes;
        EXPECT_EQ(message->toByteArray().toHex(' '), bytes.toHex(' '));
        EXPECT_EQ(message->toString(), row.text);
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(row.decode(bytes));
        ASSERT_TRUE(decoded) << log.messages().join("\n").toStdString();
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join("\n").toStdString();
        EXPECT_FALSE(decoded->isNull());
        EXPECT_EQ(decoded->type(), message->type());
        EXPECT_EQ(decoded->toString(), row.text);
        EXPECT_EQ(decoded->toByteArray().toHex(' '), bytes.toHex(' '));
    }
}

// Bytes written as hex in a table, or built when they nest a record.
struct Bytes
{
    Bytes(const char *hex)
        : value(hexBytes(hex))
    { }
    Bytes(const QByteArray &bytes)
        : value(bytes)
    { }
    QByteArray value;
};

struct DepartureRow
{
    QString name;
    Decode decode;
    Bytes bytes;
    // Empty for a payload that must not decode.
    QString text;
    QStringList lines;
};

// Each payload decodes to the text given (or to nothing) with exactly the
// log lines given, in order.
inline void checkDepartures(const QList<DepartureRow> &rows)
{
    for (const DepartureRow &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(row.decode(row.bytes.value));
        EXPECT_EQ(log.messages(), row.lines);
        if (row.text.isEmpty()) {
            EXPECT_FALSE(decoded) << decoded->toString().toStdString();
            continue;
        }
        ASSERT_TRUE(decoded);
        EXPECT_FALSE(decoded->isNull());
        EXPECT_EQ(decoded->toString(), row.text);
    }
}

template<typename X>
Decode byFromArgs()
{
    return &message_checks::decodeWithFromArgs<X>;
}

} // namespace message_rows
