#pragma once

#include <QByteArray>

#include "SvcVideoFrame.h"

namespace client_server_protocol_impl {

// One scalable video frame inside a payload, all items flat in one ArgList:
// sequence number, key-frame flag, layer count, three items per layer, then
// the original size. A null frame is an empty array both ways.
class SvcVideoFrameSerializer
{
public:
    SvcVideoFrameSerializer() = delete;

    // Changes out only when it returns true; logs nothing, the message that
    // carries the frame does.
    static bool fromByteArray(const QByteArray &bytes, SvcVideoFrame *out);
    static QByteArray toByteArray(const SvcVideoFrame &frame);
};

} // namespace client_server_protocol_impl
