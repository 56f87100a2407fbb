#pragma once

#include <QByteArray>
#include <QSize>

// One layer of a scalable video frame: its picture size, a number the sender
// sets and the server passes on unchanged, and the encoded data.
class SvcVideoFrameLayer
{
public:
    SvcVideoFrameLayer() = default;
    SvcVideoFrameLayer(const QSize &size, int value, const QByteArray &data);

    QSize size() const { return m_size; }
    int value() const { return m_value; }
    const QByteArray &data() const { return m_data; }

    bool operator==(const SvcVideoFrameLayer &other) const = default;

private:
    QSize m_size;
    int m_value = 0;
    QByteArray m_data;
};
