#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "SvcVideoFrameLayer.h"

// One frame of scalable video, its layers ordered from the base layer up.
class SvcVideoFrame
{
public:
    SvcVideoFrame();
    SvcVideoFrame(int sequenceNumber, bool isKeyFrame, const QList<SvcVideoFrameLayer> &layers,
                  const QSize &originalSize);

    bool isNull() const { return m_isNull; }
    int sequenceNumber() const { return m_sequenceNumber; }
    bool isKeyFrame() const { return m_isKeyFrame; }
    const QList<SvcVideoFrameLayer> &layers() const { return m_layers; }
    QSize originalSize() const { return m_originalSize; }

    bool operator==(const SvcVideoFrame &other) const = default;

    QString toString() const;

private:
    bool m_isNull;
    int m_sequenceNumber;
    bool m_isKeyFrame;
    QList<SvcVideoFrameLayer> m_layers;
    QSize m_originalSize;
};
