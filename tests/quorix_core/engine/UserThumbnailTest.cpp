/*
 * Tests how pictures become 64 by 64 JPEG thumbnails and how the engine caches them. The first
 * tests call makeUserThumbnail directly with pictures built here, some of which claim a far larger
 * size than their bytes hold, and read the process's peak memory to show that a refusal comes
 * before the big allocation. The cache tests run on each storage kind and change pictures both
 * through the engine and behind its back, so that an old answer can be told from a fresh one.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "Storage.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "UserPictureEngine.h"
#include "UserThumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <array>

using namespace engine_test;

namespace {

// The buffer writes into the local array. A format that cannot be written fails the running test
// here instead of passing on empty bytes unnoticed.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Left half red, right half blue: a stretched thumbnail keeps the halves,
// a cropped one would not.
QByteArray twoColourPicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y) {
        // With an odd width the extra column is blue: for 4097 the blue part starts at 2048 and is
        // 2049 wide.
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    return encoded(image, format);
}

// The reader reports the frame's 513 by 770 pixels; the decoder allocates
// the screen's 510 by 65280 before it finds the data cut short.
QByteArray gifWithHugeScreen()
{
    // The reported frame lies within the size cap, so a check of that size alone would let it
    // through. The screen has 33,292,800 pixels, and even one byte for each would exceed the 16 MB
    // the memory test allows.
    return QByteArray::fromHex("474946383961fe0100ff0000002c0000000001020203feffffff440000");
}

// An even grey at one byte a pixel, which keeps very wide pictures cheap to build and small once
// encoded.
QByteArray greyPicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(128);
    return encoded(image, format);
}

// The CRC-32 that PNG uses. The bare header needs a correct one, as a decoder could otherwise
// reject it for the checksum and never get to its size.
quint32 crc32(const QByteArray &bytes)
{
    std::array<quint32, 256> table {};
    for (quint32 n = 0; n < 256; ++n) {
        // Entry n holds the effect of eight single-bit steps on the byte n, so the loop below can
        // take a whole byte at a time.
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// Signature and a valid header chunk, and no pixel data at all: a decoder
// that trusts the header allocates for the whole claimed size.
QByteArray bareHeaderPng(quint32 width, quint32 height)
{
    // The chunk type is part of what the checksum covers, and the length that comes before it is
    // not.
    QByteArray chunk("IHDR");
    char number[4];
    qToBigEndian(width, number);
    chunk.append(number, 4);
    qToBigEndian(height, number);
    chunk.append(number, 4);
    // The count is given explicitly because the bytes contain zeros, at which a plain string
    // append would stop.
    chunk.append("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    // The length counts the data without the type: 4 bytes of width, 4 of height and these 5 make
    // 13.
    qToBigEndian(quint32(13), number);
    png.append(number, 4);
    png.append(chunk);
    qToBigEndian(crc32(chunk), number);
    png.append(number, 4);
    return png;
}

// One colour compresses to almost nothing: a few kilobytes that decode to
// tens of megapixels.
QByteArray tinyPngOfHugeSize(int side)
{
    // One bit a pixel: a side of 5600 gives 31,360,000 pixels in about 4 MB while the picture is
    // built.
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    return encoded(image, "PNG");
}

// Returns the number behind a field name, which must include its colon: "VmRSS:" followed by
// blanks and "1234 kB" gives 1234. The result is -1 if the file cannot be opened or has no such
// line.
qint64 procStatusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of 0, so reading them line by line until atEnd() would stop
    // at once.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Resets the process's peak resident size, so that the peak afterwards
// belongs to what ran since.
bool resetPeakResidentSize()
{
    // On Linux, writing 5 to this file sets VmHWM back to the current resident size. Where it
    // cannot be opened, the result is false and the memory tests are skipped.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// Naming the format makes bytes of another kind yield a null image, whose size is 0 by 0 and fails
// the callers' checks.
QImage decodedThumbnail(const QByteArray &thumbnail)
{
    return QImage::fromData(thumbnail, "JPEG");
}

TEST(UserThumbnailTest, StretchesPngAndJpegPicturesToA64PixelJpeg)
{
    for (const char *format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const QByteArray thumbnail
            = engine_impl::makeUserThumbnail(twoColourPicture(300, 100, format));
        ASSERT_TRUE(thumbnail.startsWith("\xff\xd8\xff")) << "not a JPEG";
        const QImage image = decodedThumbnail(thumbnail);
        ASSERT_EQ(image.size(), QSize(64, 64));
        // Stretched: both halves are still there, top to bottom.
        for (const int y : {2, 32, 61}) {
            // Columns 8 and 55 lie far from the colour edge at 32, and the limits 200 and 60 leave
            // room for JPEG losses. Rows 2 and 61 would be outside the picture if its proportions
            // were kept, as 300 by 100 would then shrink to 64 by 21.
            EXPECT_GT(qRed(image.pixel(8, y)), 200);
            EXPECT_LT(qBlue(image.pixel(8, y)), 60);
            EXPECT_GT(qBlue(image.pixel(55, y)), 200);
            EXPECT_LT(qRed(image.pixel(55, y)), 60);
        }
    }
}

// The cap is 4096 pixels on either side. For a JPEG it applies after the reduction by eight: 30000
// becomes 3750 and passes, 40000 becomes 5000 and is refused, while a PNG 30000 wide counts in
// full.
TEST(UserThumbnailTest, RefusesWhatIsNoImageOrLargerThanTheCap)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool thumbnail;
    };
    const Case cases[] = {
        {"empty bytes", QByteArray(), false},
        {"text", QByteArray("this is not a picture at all"), false},
        {"a PNG signature alone", QByteArray::fromHex("89504e470d0a1a0a"), false},
        {"a truncated PNG", twoColourPicture(30, 20, "PNG").left(60), false},
        {"a truncated JPEG header", twoColourPicture(30, 20, "JPEG").left(20), false},
        {"4096 pixels wide", twoColourPicture(4096, 2, "PNG"), true},
        {"4097 pixels wide", twoColourPicture(4097, 2, "PNG"), false},
        {"4097 pixels high", twoColourPicture(2, 4097, "PNG"), false},
        {"a bare header claiming 30000 by 30000", bareHeaderPng(30000, 30000), false},
        // A JPEG counts by its size once reduced by eight while decoding.
        {"a JPEG 30000 pixels wide", greyPicture(30000, 16, "JPEG"), true},
        {"a JPEG 40000 pixels wide", greyPicture(40000, 16, "JPEG"), false},
        {"a PNG 30000 pixels wide", greyPicture(30000, 16, "PNG"), false},
        {"a GIF of one pixel",
         QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000"
                             "002c00000000010001000002024401003b"),
         true},
        {"a bare header claiming 0 by 10", bareHeaderPng(0, 10), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray thumbnail = engine_impl::makeUserThumbnail(c.bytes);
        // Empty bytes are how a refusal is reported.
        EXPECT_EQ(!thumbnail.isEmpty(), c.thumbnail);
        if (c.thumbnail) {
            EXPECT_EQ(decodedThumbnail(thumbnail).size(), QSize(64, 64));
        }
    }
}

TEST(UserThumbnailTest, ASmallPictureClaimingHugeSizeIsRefusedBeforeDecoding)
{
    // At 5600 a side it is over the cap although the file stays below 8 KB.
    const QByteArray small = tinyPngOfHugeSize(5600);
    ASSERT_LT(small.size(), 8 * 1024);
    const QByteArray bare = bareHeaderPng(30000, 30000);
    const QByteArray gif = gifWithHugeScreen();
    // The inputs are built before the reset, so the memory used to build them does not count
    // towards the peak.
    if (!resetPeakResidentSize())
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    const qint64 residentBefore = procStatusKilobytes("VmRSS:");

    EXPECT_TRUE(engine_impl::makeUserThumbnail(small).isEmpty());
    EXPECT_TRUE(engine_impl::makeUserThumbnail(bare).isEmpty());
    EXPECT_TRUE(engine_impl::makeUserThumbnail(gif).isEmpty());

    // Decoding the first alone would need about 30 MB as 8-bit pixels and
    // 120 MB as the 32-bit image the scaling works on.
    const qint64 peak = procStatusKilobytes("VmHWM:");
    // Both values are in kilobytes, so the three calls together may raise the peak by less than 16
    // MB.
    EXPECT_LT(peak - residentBefore, 16 * 1024)
        << "peak grew by " << (peak - residentBefore) << " kB";
}

// Reduced by eight, 6000 by 6000 becomes 750 by 750, or 562,500 pixels, about 2 MB at four bytes
// each.
TEST(UserThumbnailTest, ALargeJpegIsReducedWhileDecoding)
{
    const QByteArray large = greyPicture(6000, 6000, "JPEG");
    if (!resetPeakResidentSize())
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    const qint64 residentBefore = procStatusKilobytes("VmRSS:");

    const QByteArray thumbnail = engine_impl::makeUserThumbnail(large);

    // Read before the thumbnail is decoded for the size check, so that this decoding stays out of
    // the measurement.
    const qint64 peak = procStatusKilobytes("VmHWM:");
    EXPECT_EQ(decodedThumbnail(thumbnail).size(), QSize(64, 64));
    // Decoded whole it would be 36 megapixels, over the cap.
    EXPECT_LT(peak - residentBefore, 16 * 1024)
        << "peak grew by " << (peak - residentBefore) << " kB";
}

class UserThumbnailCacheTest : public testing::TestWithParam<StorageKind>
{
protected:
    UserThumbnailCacheTest()
        : m_fixture(GetParam())
    {
        seed::write(m_fixture.storage());
    }

    UserPictureEngine *pictures() const { return m_fixture.engine()->userPictureEngine(); }

    // Replaces the picture through the storage, so the engine is not told. The deletion comes
    // first to make way for the insert, and it may find no row, as with carol below.
    void storePastTheEngine(qint64 userId, const QByteArray &imageData)
    {
        m_fixture.storage()->userPictureDao()->deleteUserPictureByUserId(userId);
        m_fixture.storage()->userPictureDao()->insertUserPicture(
            UserPicture(userId, imageData, UserPictureProperties(), 1, 2));
    }

    EngineFixture m_fixture;
};

TEST_P(UserThumbnailCacheTest, KeepsEachThumbnailUntilThePictureChangesThroughTheEngine)
{
    // The two pictures must give different thumbnails, or a stale answer could not be told from a
    // new one.
    const QByteArray wide = twoColourPicture(300, 100, "PNG");
    const QByteArray other = twoColourPicture(20, 200, "JPEG");
    pictures()->setUserPictureImageData(seed::kAlice, wide, UserPictureProperties());
    const QByteArray first = pictures()->userThumbnail(seed::kAlice);
    ASSERT_EQ(decodedThumbnail(first).size(), QSize(64, 64));

    // A picture stored past the engine is not seen: the thumbnail comes
    // from the cache, byte for byte.
    storePastTheEngine(seed::kAlice, other);
    EXPECT_EQ(pictures()->userThumbnail(seed::kAlice), first);

    // Setting the picture through the engine drops the entry.
    pictures()->setUserPictureImageData(seed::kAlice, other, UserPictureProperties());
    const QByteArray second = pictures()->userThumbnail(seed::kAlice);
    // Comparing with a direct call shows that the new thumbnail was made from the new picture.
    EXPECT_EQ(second, engine_impl::makeUserThumbnail(other));
    EXPECT_NE(second, first);

    // Deleting it too; no picture is remembered as empty bytes.
    pictures()->deleteUserPicture(seed::kAlice);
    EXPECT_TRUE(pictures()->userThumbnail(seed::kAlice).isEmpty());
    // A valid picture is back in the storage, so empty bytes in the next check can come from the
    // cache alone.
    storePastTheEngine(seed::kAlice, wide);
    EXPECT_TRUE(pictures()->userThumbnail(seed::kAlice).isEmpty());
}

TEST_P(UserThumbnailCacheTest, RefusedAndMissingPicturesAreCachedUnknownUsersAreNot)
{
    // The engine stores bytes it can make no thumbnail of; the refusal shows when the thumbnail is
    // asked for.
    pictures()->setUserPictureImageData(seed::kBob, bareHeaderPng(30000, 30000),
                                        UserPictureProperties());
    EXPECT_TRUE(pictures()->userThumbnail(seed::kBob).isEmpty());
    // This picture could be turned into a thumbnail, so a still empty answer proves that the
    // earlier refusal was remembered.
    storePastTheEngine(seed::kBob, twoColourPicture(30, 30, "PNG"));
    EXPECT_TRUE(pictures()->userThumbnail(seed::kBob).isEmpty()) << "the refusal was not cached";

    EXPECT_TRUE(pictures()->userThumbnail(seed::kMissing).isEmpty());
}

TEST_P(UserThumbnailCacheTest, DiscardedWritesEmptyTheCache)
{
    const QByteArray wide = twoColourPicture(300, 100, "PNG");
    const QByteArray other = twoColourPicture(20, 200, "JPEG");
    pictures()->setUserPictureImageData(seed::kAlice, wide, UserPictureProperties());
    pictures()->userThumbnail(seed::kAlice);
    // Puts an empty answer for carol into the cache beside alice's thumbnail, as both sorts of
    // entry must be dropped.
    EXPECT_TRUE(pictures()->userThumbnail(seed::kCarol).isEmpty());
    storePastTheEngine(seed::kAlice, other);
    storePastTheEngine(seed::kCarol, wide);

    // Sent by hand, without any write being undone. After a real one, cached thumbnails could
    // belong to pictures that the storage no longer holds.
    emit m_fixture.storage()->writesDiscarded();

    // Both answers now follow the pictures stored past the engine, which a surviving entry would
    // have hidden.
    EXPECT_EQ(pictures()->userThumbnail(seed::kAlice), engine_impl::makeUserThumbnail(other));
    EXPECT_EQ(pictures()->userThumbnail(seed::kCarol), engine_impl::makeUserThumbnail(wide));
}

INSTANTIATE_TEST_SUITE_P(Storages, UserThumbnailCacheTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace
