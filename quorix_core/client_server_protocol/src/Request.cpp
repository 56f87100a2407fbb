#include "Request.h"

#include <atomic>

namespace client_server_protocol {

Request::Request(NetworkMessageType type)
    : NetworkMessage(type, true)
    , m_requestId(0)
{ }

Request::Request(NetworkMessageType type, qint32 requestId)
    : NetworkMessage(type, false)
    , m_requestId(requestId)
{ }

qint32 Request::nextRequestId()
{
    // Unsigned, so that passing the largest id wraps instead of overflowing.
    static std::atomic<quint32> counter {1};
    return qint32(counter.fetch_add(1, std::memory_order_relaxed));
}

} // namespace client_server_protocol
