#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

#include "../ProtocolTestPrinters.h"
#include "LogCapture.h"
#include "NetworkMessage.h"
#include "ResponseGoldenRows.h"

using namespace client_server_protocol;

namespace {

// Each row writes its hand-written bytes and text, and those bytes decode,
// without a log line, to the same class with the same text and bytes; its
// copy is the same message again.
TEST(ResponseGoldenTest, RowsWriteTheirBytesAndReadBack)
{
    for (const GoldenRow &row : responseGoldenRows()) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<NetworkMessage> message = row.make();
        const QByteArray bytes = wireBytes(row.hex);
        EXPECT_FALSE(message->isNull());
        EXPECT_EQ(message->toByteArray().toHex(), bytes.toHex());
        EXPECT_EQ(message->toString(), row.text);

        std::unique_ptr<NetworkMessage> copy(message->clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->toByteArray(), bytes);
        EXPECT_EQ(copy->toString(), row.text);

        LogCapture log;
        std::unique_ptr<NetworkMessage> decoded(NetworkMessage::createFromByteArray(bytes));
        if (!row.decodes) {
            EXPECT_FALSE(decoded);
            EXPECT_EQ(log.messages(),
                      QStringList {
                          QStringLiteral("Unhandled case: \"%1\"").arg(message->type().value())});
            continue;
        }
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join("\n").toStdString();
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->type(), message->type());
        EXPECT_EQ(decoded->isRequest(), message->isRequest());
        EXPECT_EQ(decoded->isResponse(), message->isResponse());
        EXPECT_EQ(decoded->toString(), row.text);
        EXPECT_EQ(decoded->toByteArray().toHex(), bytes.toHex());
    }
}

} // namespace

namespace {

// With QUORIX_WRITE_RESPONSE_SEEDS=<dir>, writes every golden row's bytes
// into <dir>, one file per row: the message fuzz target's seeds are made so.
TEST(ResponseGoldenTest, WriteFuzzSeeds)
{
    const QString dir = qEnvironmentVariable("QUORIX_WRITE_RESPONSE_SEEDS");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "QUORIX_WRITE_RESPONSE_SEEDS not set";
    }
    QDir().mkpath(dir);
    for (const GoldenRow &row : responseGoldenRows()) {
        QString name = QString::fromLatin1(row.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        QFile file(dir + QLatin1String("/responses_") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wireBytes(row.hex));
    }
}

} // namespace
