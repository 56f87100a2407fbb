#include "SvcVideoFrame.h"

#include "prime/ToStringBuilder.h"

SvcVideoFrame::SvcVideoFrame()
    : m_isNull(true)
    , m_sequenceNumber(0)
    , m_isKeyFrame(false)
{ }

SvcVideoFrame::SvcVideoFrame(int sequenceNumber, bool isKeyFrame,
                             const QList<SvcVideoFrameLayer> &layers, const QSize &originalSize)
    : m_isNull(false)
    , m_sequenceNumber(sequenceNumber)
    , m_isKeyFrame(isKeyFrame)
    , m_layers(layers)
    , m_originalSize(originalSize)
{ }

QString SvcVideoFrame::toString() const
{
    // The null flag is left out on purpose: a null frame prints its fields.
    ToStringBuilder b(QStringLiteral("SvcVideoFrame"));
    b.add(QStringLiteral("m_sequenceNumber"), m_sequenceNumber);
    b.add(QStringLiteral("m_isKeyFrame"), m_isKeyFrame);
    b.add(QStringLiteral("m_layers.size()"), qint64(m_layers.size()));
    b.add(QStringLiteral("m_originalSize"), m_originalSize);
    return b.toString();
}
