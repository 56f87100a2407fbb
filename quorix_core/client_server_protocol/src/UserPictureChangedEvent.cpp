#include "UserPictureChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserPictureChangedEvent::UserPictureChangedEvent()
    : NetworkMessage(kType, true)
{ }

UserPictureChangedEvent::UserPictureChangedEvent(const UserPicture &userPicture)
    : NetworkMessage(kType, false)
    , m_userPicture(userPicture)
{ }

QUORIX_MESSAGE(UserPictureChangedEvent)

} // namespace client_server_protocol
