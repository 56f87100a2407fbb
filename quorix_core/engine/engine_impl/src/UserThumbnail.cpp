#include "UserThumbnail.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>

namespace engine_impl {

namespace {

bool fitsSourceLimits(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    if (size.width() > kUserThumbnailMaxSourceSide || size.height() > kUserThumbnailMaxSourceSide)
        return false;
    return qint64(size.width()) * qint64(size.height()) <= kUserThumbnailMaxSourcePixels;
}

// The JPEG decoder can reduce by up to eight in each direction while it
// decodes, so a large JPEG only costs what its reduced form does.
constexpr int kJpegLargestReduction = 8;

QSize reducedJpegSize(const QSize &size)
{
    const auto reduced
        = [](int side) { return (side + kJpegLargestReduction - 1) / kJpegLargestReduction; };
    return {reduced(size.width()), reduced(size.height())};
}

// A GIF decodes onto its logical screen, whose size the reader does not
// report: it reports the first frame's.
QSize gifScreenSize(const QByteArray &imageData)
{
    if (imageData.size() < 10)
        return {};
    const auto byteAt = [&](int i) { return int(quint8(imageData.at(i))); };
    return {byteAt(6) | (byteAt(7) << 8), byteAt(8) | (byteAt(9) << 8)};
}

} // namespace

QByteArray makeUserThumbnail(const QByteArray &imageData)
{
    QBuffer source;
    source.setData(imageData);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&source);
    reader.setDecideFormatFromContent(true);
    // The header alone tells the size; a format that cannot tell it before
    // decoding is not decoded at all.
    const QSize size = reader.size();
    if (!fitsSourceLimits(size)) {
        if (reader.format() != "jpeg" || !fitsSourceLimits(reducedJpegSize(size)))
            return {};
        reader.setScaledSize(QSize(kUserThumbnailSide, kUserThumbnailSide));
    }
    if (reader.format() == "gif" && !fitsSourceLimits(gifScreenSize(imageData)))
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull() || !fitsSourceLimits(image.size()))
        return {};

    const QImage thumbnail = image.scaled(kUserThumbnailSide, kUserThumbnailSide,
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer target(&bytes);
    if (!target.open(QIODevice::WriteOnly) || !thumbnail.save(&target, "JPEG", -1))
        return {};
    return bytes;
}

} // namespace engine_impl
