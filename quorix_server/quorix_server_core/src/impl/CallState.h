#pragma once

#include <QtGlobal>

namespace quorix_server_core_impl {

// Where a call stands. An ended call stays listed until the next tick of the
// call manager's timer, so that late requests about it still find it.
enum class CallState : qint32 {
    Pending = 0,
    Accepted = 1,
    Ended = 2,
};

} // namespace quorix_server_core_impl
