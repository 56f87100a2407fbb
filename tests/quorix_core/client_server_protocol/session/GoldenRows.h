#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "../ProtocolTestPrinters.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "serialization/ArgList.h"

// Byte forms written out by hand beside the message that must produce them.
namespace session_test {

using client_server_protocol::NetworkMessage;

struct GoldenRow
{
    const char *name;
    std::shared_ptr<NetworkMessage> message;
    // Hex of the whole message, type code first; blanks are ignored.
    const char *hex;
    QString text;
    // False for a class that is sent but never read.
    bool decodes = true;
};

template<typename X, typename... Args>
std::shared_ptr<NetworkMessage> make(Args &&...args)
{
    return std::make_shared<X>(std::forward<Args>(args)...);
}

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// With SESSION_GOLDEN_SEEDS_DIR set, each row's bytes also go to a file
// of that folder, named by the test and the row: the fuzz corpus is made so.
inline void writeSeed(const char *rowName, const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("SESSION_GOLDEN_SEEDS_DIR");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(dir);
    const QString test = QString::fromLatin1(
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
    QString name = test + QLatin1Char('_') + QString::fromLatin1(rowName);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    QFile file(dir + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// The message writes the bytes and prints the text; the bytes decode,
// silently, to a message of the same class with the same text and bytes.
inline void checkGoldenRows(const QList<GoldenRow> &rows)
{
    for (const GoldenRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = hexBytes(row.hex);
        writeSeed(row.name, bytes);
        EXPECT_EQ(row.message->toByteArray().toHex(' '), bytes.toHex(' '));
        EXPECT_EQ(row.message->toString(), row.text);
        if (!row.decodes) {
            continue;
        }
        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
        ASSERT_TRUE(decoded) << log.messages().join("\n").toStdString();
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join("\n").toStdString();
        EXPECT_EQ(typeid(*decoded), typeid(*row.message));
        EXPECT_EQ(decoded->toString(), row.text);
        EXPECT_EQ(decoded->toByteArray().toHex(' '), bytes.toHex(' '));
    }
}

// Decodes through the decoder, capturing its lines.
struct Decoded
{
    std::unique_ptr<NetworkMessage> message;
    QStringList lines;
};

inline Decoded decode(qint16 code, const ArgList &args)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(code & 0xff);
    bytes[1] = char((code >> 8) & 0xff);
    bytes += args.toByteArray();
    LogCapture log;
    Decoded result;
    result.message.reset(NetworkMessage::createFromByteArray(bytes));
    result.lines = log.messages();
    return result;
}

template<typename X>
const X *as(const Decoded &decoded)
{
    return dynamic_cast<const X *>(decoded.message.get());
}

inline QString cannotCreate(const char *className)
{
    return QStringLiteral("Cannot create %1 from QByteArray").arg(QLatin1String(className));
}

// The line of a failed read that shows the whole list.
inline QString wrongArgs(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

// The same line for a class whose items at secretIndexes are secrets.
inline QString wrongArgs(const ArgList &args, const QList<qint64> &secretIndexes)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString(secretIndexes));
}

// The debug text of a response without error.
inline QString noError()
{
    return QStringLiteral("error()=ResponseError[m_errorCode.name()=NoError, m_errorText=]");
}

} // namespace session_test
