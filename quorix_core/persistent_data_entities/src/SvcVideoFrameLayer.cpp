#include "SvcVideoFrameLayer.h"

SvcVideoFrameLayer::SvcVideoFrameLayer(const QSize &size, int value, const QByteArray &data)
    : m_size(size)
    , m_value(value)
    , m_data(data)
{ }
