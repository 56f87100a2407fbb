/*
 * Checks AES-256 in counter mode from three sides: its own round trips, fixed known vectors and
 * the openssl command line. The message form that ties them together is a 16-byte IV followed by
 * ciphertext exactly as long as the plaintext, so the tests build or split messages by joining or
 * cutting at byte 16. encrypt takes no IV argument, so tests that need a chosen one go through
 * decrypt. Refusals are seen twice, as a null result and as a captured critical log line.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "AesCrypt.h"
#include "LogCapture.h"
#include "misc/FileUtil.h"

namespace {

QByteArray randomBytes(qsizetype size)
{
    // The buffer starts uninitialized, so the loop has to write every position. bounded(256)
    // excludes its upper limit, which gives byte values 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Runs "openssl enc -aes-256-ctr" on the data; empty on failure.
QByteArray opensslCtr(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                      bool encrypt)
{
    // The directory and both files in it are removed when the function returns, so the output has
    // to be read into memory before that.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    const QString out = dir.filePath(QStringLiteral("out"));
    if (!FileUtil::writeAll(in, data))
        return {};
    QProcess process;
    // The arguments go as a list, with no shell to quote for. With -K and -iv the command takes
    // the raw key and counter block as hex digits, derives nothing from a pass phrase and writes
    // no salt header, so its output is as long as its input.
    process.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), encrypt ? QStringLiteral("-e") : QStringLiteral("-d"),
                   QStringLiteral("-aes-256-ctr"), QStringLiteral("-K"),
                   QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                   QString::fromLatin1(iv.toHex()), QStringLiteral("-in"), in,
                   QStringLiteral("-out"), out});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without openssl ends here with an empty result. The caller's sizes are all above zero, so
    // its comparison then fails instead of passing unnoticed.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QByteArray result;
    FileUtil::readAll(out, &result);
    return result;
}

} // namespace

TEST(AesCryptTest, RoundTripsAndByteForm)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    ASSERT_EQ(key.size(), 32);
    // The sizes sit around the 16-byte block: 1 and 15 end inside the first block, 16 fills it and
    // 17 needs one byte of a second. The last is 1,048,576 bytes, or 65,536 blocks.
    for (qsizetype size : {1, 15, 16, 17, 160, 4096, 1 << 20}) {
        SCOPED_TRACE(size);
        const QByteArray plain = randomBytes(size);
        const QByteArray first = crypt.encrypt(plain, key);
        const QByteArray second = crypt.encrypt(plain, key);
        // The ciphertext is not rounded up to whole blocks: 17 bytes of plaintext give 17 + 16 =
        // 33 bytes.
        ASSERT_EQ(first.size(), size + 16);
        ASSERT_EQ(second.size(), size + 16);
        // A fresh IV each time changes every byte of the ciphertext stream.
        EXPECT_NE(first.left(16), second.left(16));
        EXPECT_NE(first.mid(16), second.mid(16));
        EXPECT_EQ(crypt.decrypt(first, key), plain);
        EXPECT_EQ(crypt.decrypt(second, key), plain);
    }
}

// Decryption in counter mode is an XOR with a key stream and carries no integrity check. A wrong
// key therefore gives other bytes of the right length, and a caller cannot learn of the mistake
// from the size or from the log.
TEST(AesCryptTest, WrongKeyGivesOtherBytesWithoutError)
{
    AesCrypt crypt;
    const QByteArray plain = randomBytes(160);
    const QByteArray encrypted = crypt.encrypt(plain, AesCrypt::generateKey());
    LogCapture log;
    const QByteArray decrypted = crypt.decrypt(encrypted, AesCrypt::generateKey());
    EXPECT_EQ(decrypted.size(), plain.size());
    EXPECT_NE(decrypted, plain);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}

TEST(AesCryptTest, KnownAnswerOfCounterMode)
{
    // CTR-AES256 example vectors: the IV is the first counter block.
    const QByteArray key
        = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    // Four blocks, so the counter moves on three times. The first step already carries: a last
    // pair of bytes feff becomes ff00, which an increment of the last byte alone would get wrong.
    const QByteArray plain
        = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray cipher
        = QByteArray::fromHex("601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
                              "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6");
    AesCrypt crypt;
    EXPECT_EQ(crypt.decrypt(iv + cipher, key), plain);
    // The same key stream is XORed in both directions, so decrypting the plaintext yields the
    // ciphertext. This checks the encrypting direction against the vector under its fixed IV.
    EXPECT_EQ(crypt.decrypt(iv + plain, key), cipher);
    // Calls under the same key share the key schedule, never counter state:
    // a call that ends inside a block must not shift the next one.
    ASSERT_EQ(crypt.encrypt(QByteArray("x"), key).size(), 17);
    EXPECT_EQ(crypt.decrypt(iv + cipher, key), plain);
    // Switching keys and back.
    const QByteArray other = AesCrypt::generateKey();
    // A schedule kept from the first key would decrypt this correctly and fail the check. The next
    // line catches the reverse, the other key's schedule staying in use.
    EXPECT_NE(crypt.decrypt(iv + cipher, other), plain);
    EXPECT_EQ(crypt.decrypt(iv + cipher, key), plain);
    // A key of the same bytes in another array is the same key.
    EXPECT_EQ(crypt.decrypt(iv + cipher, QByteArray(key.constData(), key.size())), plain);
}

TEST(AesCryptTest, InteroperatesWithOpensslCommand)
{
    AesCrypt crypt;
    const QByteArray key = AesCrypt::generateKey();
    for (qsizetype size : {1, 160, 100000}) {
        SCOPED_TRACE(size);
        const QByteArray plain = randomBytes(size);

        const QByteArray ours = crypt.encrypt(plain, key);
        // Our message is cut into what the command wants: the first 16 bytes become its -iv
        // argument, the rest its input file.
        EXPECT_EQ(opensslCtr(ours.mid(16), key, ours.left(16), false), plain);

        // An IV near the top makes the 128-bit counter wrap within the data.
        const QByteArray iv = QByteArray::fromHex("fffffffffffffffffffffffffffffffe");
        // Block 0 uses the counter ending in fe, block 1 the one ending in ff, and block 2 starts
        // again from zero. The 160 bytes make ten blocks and cross that point; the 1-byte message
        // stops before it.
        const QByteArray theirs = opensslCtr(plain, key, iv, true);
        // A failed command gives an empty array and stops the test here, before its output is
        // taken for a ciphertext.
        ASSERT_EQ(theirs.size(), size);
        EXPECT_EQ(crypt.decrypt(iv + theirs, key), plain);
    }
}

TEST(AesCryptTest, RefusedInputs)
{
    struct Case
    {
        const char *name;
        bool encrypt;
        QByteArray data;
        QByteArray key;
        const char *log;
    };
    const QByteArray key = AesCrypt::generateKey();
    // Each case breaks a single rule, either the data length or the key length, so the expected
    // message does not depend on which of the two is checked first.
    const Case cases[] = {
        {"encrypt empty", true, QByteArray(), key, "Insufficient input data"},
        {"decrypt empty", false, QByteArray(), key, "Insufficient input data"},
        {"decrypt 15 bytes", false, QByteArray(15, 'x'), key, "Insufficient input data"},
        {"16-byte key", true, QByteArray("abc"), key.left(16), "Invalid crypt key size."},
        {"33-byte key", true, QByteArray("abc"), key + 'x', "Invalid crypt key size."},
        {"no key", false, QByteArray(40, 'x'), QByteArray(), "Invalid crypt key size."},
    };
    AesCrypt crypt;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QByteArray result
            = c.encrypt ? crypt.encrypt(c.data, c.key) : crypt.decrypt(c.data, c.key);
        // Null is the mark of a refusal. isEmpty would not do, as it is also true for the valid
        // empty message below.
        EXPECT_TRUE(result.isNull());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList {QString::fromLatin1(c.log)});
    }
    // Exactly an IV and nothing after it is an empty message, not a failure.
    const QByteArray empty = crypt.decrypt(QByteArray(16, 'x'), key);
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
}

// 33 bytes are two blocks and one byte. Block padding would make 48 of them and a message of 64,
// while counter mode gives 33 + 16 = 49 under either setting.
TEST(AesCryptTest, PaddingSettingChangesNothingInCounterMode)
{
    AesCrypt crypt;
    EXPECT_TRUE(crypt.setPaddingEnabled(false));
    const QByteArray key = AesCrypt::generateKey();
    const QByteArray plain = randomBytes(33);
    const QByteArray encrypted = crypt.encrypt(plain, key);
    EXPECT_EQ(encrypted.size(), 49);
    EXPECT_EQ(crypt.decrypt(encrypted, key), plain);
    EXPECT_TRUE(crypt.setPaddingEnabled(true));
    EXPECT_EQ(crypt.encrypt(plain, key).size(), 49);
}

TEST(AesCryptTest, GeneratedKeysDiffer)
{
    const QByteArray a = AesCrypt::generateKey();
    const QByteArray b = AesCrypt::generateKey();
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(b.size(), 32);
    EXPECT_NE(a, b);
}
