#pragma once

#include <QByteArray>

namespace engine_impl {

// The largest picture the engine decodes for a thumbnail, whatever Qt's
// process-wide allocation limit is: a picture of a few kilobytes may claim
// a size that costs the main thread hundreds of megabytes to decode.
inline constexpr int kUserThumbnailMaxSourceSide = 4096;
inline constexpr qint64 kUserThumbnailMaxSourcePixels = 16LL * 1024 * 1024;
inline constexpr int kUserThumbnailSide = 64;

// A 64 by 64 pixel JPEG of the picture, stretched to fit; empty when the
// bytes are no readable image, the image header gives no size or the size
// exceeds the limits above (for a JPEG: its size once reduced while
// decoding). Depends on the bytes alone.
QByteArray makeUserThumbnail(const QByteArray &imageData);

} // namespace engine_impl
