// The user thumbnail maker given arbitrary bytes. Besides not crashing or
// reading past the input (ASan) and staying within the run's memory limit,
// whatever it makes must be a 64 by 64 pixel JPEG, made only from an image
// whose header size lies within the engine's cap (a JPEG's once reduced), and the same bytes must
// always give the same thumbnail.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "UserThumbnail.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool withinCap(const QSize &size)
{
    return size.width() <= engine_impl::kUserThumbnailMaxSourceSide
        && size.height() <= engine_impl::kUserThumbnailMaxSourceSide
        && qint64(size.width()) * size.height() <= engine_impl::kUserThumbnailMaxSourcePixels;
}

// A JPEG is decoded reduced by up to eight in each direction.
bool decodableWithinCap(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (withinCap(size))
        return true;
    return reader.format() == "jpeg"
        && withinCap(QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The image format plugins are found through the application's paths.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray thumbnail = engine_impl::makeUserThumbnail(bytes);
    if (thumbnail.isEmpty()) {
        return 0;
    }
    check(decodableWithinCap(bytes));
    const QImage image = QImage::fromData(thumbnail, "JPEG");
    check(image.size() == QSize(engine_impl::kUserThumbnailSide, engine_impl::kUserThumbnailSide));
    check(engine_impl::makeUserThumbnail(bytes) == thumbnail);
    return 0;
}
