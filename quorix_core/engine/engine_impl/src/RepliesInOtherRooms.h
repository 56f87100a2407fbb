#pragma once

#include <QList>
#include <QtGlobal>

class TextMessageDao;

namespace engine_impl {

// The replies that lie in another room than the message they answer, under
// the given messages, with every reply under those in any room: the ones a
// cascade through the given messages' own rooms does not reach. Replies come
// before the message they answer; the given messages are never listed.
QList<qint64> repliesInOtherRoomsUnder(TextMessageDao *dao, const QList<qint64> &textMessageIds);

} // namespace engine_impl
