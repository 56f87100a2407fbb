#include "impl/SvcVideoFrameSerializer.h"

#include "impl/ByteArrayItemList.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

bool SvcVideoFrameSerializer::fromByteArray(const QByteArray &bytes, SvcVideoFrame *out)
{
    return ByteArrayItemList::readItemQuietly(bytes, out, [](ArgReader &reader) {
        const qint32 sequenceNumber = reader.readInt32();
        const bool isKeyFrame = reader.readBool();
        const qint32 layerCount = reader.readInt32();
        // The count comes off the wire: layers are added as their items are
        // read, never reserved ahead, so a large count with few items costs
        // nothing.
        QList<SvcVideoFrameLayer> layers;
        for (qint32 i = 0; i < layerCount && !reader.hasError(); ++i) {
            const QSize resolution = reader.readSize();
            const qint32 value = reader.readInt32();
            const QByteArray data = reader.readByteArray();
            layers.append(SvcVideoFrameLayer(resolution, value, data));
        }
        const QSize originalSize = reader.readSize();
        return [=] { return SvcVideoFrame(sequenceNumber, isKeyFrame, layers, originalSize); };
    });
}

QByteArray SvcVideoFrameSerializer::toByteArray(const SvcVideoFrame &frame)
{
    return ByteArrayItemList::writeItem(frame, [](const SvcVideoFrame &frame, ArgList *args) {
        // The layers are most of a frame: one buffer for all of them.
        qsizetype size = 64;
        for (const SvcVideoFrameLayer &layer : frame.layers()) {
            size += 32 + layer.data().size();
        }
        args->reserve(size);
        args->addInt32(frame.sequenceNumber());
        args->addBool(frame.isKeyFrame());
        args->addInt32(qint32(frame.layers().size()));
        for (const SvcVideoFrameLayer &layer : frame.layers()) {
            args->addSize(layer.size());
            args->addInt32(layer.value());
            args->addByteArray(layer.data());
        }
        args->addSize(frame.originalSize());
    });
}

} // namespace client_server_protocol_impl
