#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "../MessageChecks.h"
#include "../ProtocolTestPrinters.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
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
// With QUORIX_WRITE_GOLDEN_SEEDS=<dir> the rows' bytes are also written
// into <dir>, one file per row: the message fuzz target's seeds are made so.
inline void checkGolden(const QList<GoldenRow> &rows)
{
    const QString seedDir = QString::fromLocal8Bit(qgetenv("QUORIX_WRITE_GOLDEN_SEEDS"));
    QHash<QString, int> seen;
    for (const GoldenRow &row : rows) {
        if (!seedDir.isEmpty()) {
            QDir().mkpath(seedDir);
            const int n = ++seen[row.name];
            QFile seed(seedDir + QStringLiteral("/golden-%1-%2").arg(row.name).arg(n));
            EXPECT_TRUE(seed.open(QIODevice::WriteOnly));
            seed.write(row.bytes);
        }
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

// The markers (passwords, keys, codes) never show in the message's text,
// nor in a line logged while any truncated or retagged form of its bytes is
// decoded; neither do their hex forms.
inline void checkSecretsHidden(const NetworkMessage &message, const QStringList &markers)
{
    QStringList forms;
    for (const QString &marker : markers) {
        forms << message_checks::secretForms(marker);
    }
    const QByteArray bytes = message.toByteArray();
    message_checks::expectNoSecret(message.toString(), forms);
    int lineCount = 0;
    for (const message_checks::Variant &variant : message_checks::brokenVariants(bytes)) {
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(variant.bytes));
        if (decoded) {
            message_checks::expectNoSecret(decoded->toString(), forms);
        }
        for (const QString &line : log.messages()) {
            message_checks::expectNoSecret(line, forms);
            ++lineCount;
        }
    }
    EXPECT_GT(lineCount, 0);
}

} // namespace message_rows
