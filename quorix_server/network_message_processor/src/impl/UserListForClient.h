#pragma once

#include "UserList.h"

class Engine;

namespace network_message_processor_impl {

// A user list as it may leave the server for the requester: no password
// hashes at all, and other users' personal fields only for a requester who
// may see them.
UserList userListForClient(UserList users, qint64 requesterUserId, Engine *engine);

} // namespace network_message_processor_impl
