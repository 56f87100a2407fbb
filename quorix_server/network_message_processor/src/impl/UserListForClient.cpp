/*
 * Strips from a user list what the requester may not see, working on its own by-value copy.
 */
#include "impl/UserListForClient.h"

#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"

namespace network_message_processor_impl {

UserList userListForClient(UserList users, qint64 requesterUserId, Engine *engine)
{
    // Unconditional: even a requester with the permission gets no hashes.
    users.clearPasswordHashes();
    const CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher watcher(requesterUserId,
                                                                             engine);
    if (!watcher.permission().isGranted()) {
        // The requester's id is the exception, so their own details stay.
        users.hidePersonalDetails({requesterUserId});
    }
    return users;
}

} // namespace network_message_processor_impl
