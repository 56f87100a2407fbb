#include "impl/ByteArrayItemList.h"

namespace client_server_protocol_impl {

QString ByteArrayItemList::notAnArgListText()
{
    return QStringLiteral("Cannot create ArgList from QByteArray");
}

bool ByteArrayItemList::fitsHeapBound(qint64 count, qint64 elementSize, qint64 byteCount,
                                      const QMessageLogger &log)
{
    // count is at most byteCount and elementSize a sizeof: no overflow.
    if (count * elementSize <= kHeapFactor * byteCount + kHeapAllowance) {
        return true;
    }
    log.critical() << "Too many list items:" << count << "of" << elementSize << "bytes each in"
                   << byteCount << "bytes";
    return false;
}

} // namespace client_server_protocol_impl
