/*
 * Turns maps, pages, memberships and charts into bytes and back, using two layouts: positional
 * ArgList items, and packed little-endian records for maps from an id to a number or a status.
 * Larger values nest smaller ones as byte items, so a chart is read by unpacking its items and
 * handing each to the overload for its type. Readers decode into local variables and assign the
 * output as their last step, which is why a failure halfway leaves the caller's object as it was.
 * Writer and reader of a pair must agree on item order and record size.
 */
#include "impl/NetworkMessageUtil.h"

#include <QDebug>
#include <QtEndian>

#include "impl/ByteArrayItemList.h"

namespace client_server_protocol_impl {

namespace {

// Two 8-byte integers. The offset 8 of the second one is written out in both the writer and the
// reader, so a change of layout has to touch all three places.
constexpr qsizetype kIdToIdRecordSize = 16;
// An 8-byte id followed by one status byte, with no padding between records.
constexpr qsizetype kPresenceRecordSize = 9;

// The list form of pages and memberships: every item a ByteArray holding
// one element, every failure logged with the whole list's text.
template<typename List, typename ReadElement>
bool readElementList(const QByteArray &bytes, List *out, ReadElement readElement,
                     const QMessageLogger &log)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        log.critical() << "Cannot create args";
        return false;
    }
    using Element = typename List::value_type;
    // The count comes from the input, so it has to pass this check before reserve() allocates
    // memory in proportion to it. The check gets the logger, so nothing more is logged here.
    if (!ByteArrayItemList::fitsHeapBound(args.count(), qint64(sizeof(Element)), bytes.size(),
                                          log)) {
        return false;
    }
    List list;
    list.reserve(args.count());
    for (qint64 i = 0; i < args.count(); ++i) {
        QByteArray item;
        if (!args.getByteArray(i, &item)) {
            log.critical() << "Wrong args:" << args.toString();
            return false;
        }
        // The callback appends to the local list itself. One bad element rejects the whole list,
        // and the elements read before it are dropped with that local.
        if (!readElement(item, &list)) {
            log.critical() << "Wrong args:" << args.toString();
            return false;
        }
    }
    *out = std::move(list);
    return true;
}

} // namespace

// Gives two items per entry, key at an even index and value right after it; an empty map gives an
// empty ArgList.
ArgList NetworkMessageUtil::toArgs(const QMap<qint64, QByteArray> &map)
{
    ArgList args;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value());
    }
    return args;
}

// Reads the items in steps of two. A repeated key overwrites the earlier value, so the last pair
// wins, unlike in the flat id-to-id reader. No items at all is a valid, empty map.
bool NetworkMessageUtil::fromArgs(const ArgList &args, QMap<qint64, QByteArray> *out)
{
    QMap<qint64, QByteArray> map;
    for (qint64 i = 0; i < args.count(); i += 2) {
        qint64 key = 0;
        QByteArray value;
        if (!args.getInt64(i, &key) || !args.getByteArray(i + 1, &value)) {
            qCritical() << "Wrong args:" << args.toString();
            return false;
        }
        map.insert(key, value);
    }
    *out = std::move(map);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, QByteArray> &map)
{
    return toArgs(map).toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    // An odd count means a key without its value: 3 items would leave item 2 alone. It is refused
    // before fromArgs() walks the pairs.
    if (args.count() % 2 != 0) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    return fromArgs(args, out);
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, qint64> &map)
{
    // The buffer starts with undefined contents, so the loop must fill every byte. It does, as
    // each entry writes two 8-byte halves: 3 entries fill 48 bytes.
    QByteArray bytes(map.size() * kIdToIdRecordSize, Qt::Uninitialized);
    char *p = bytes.data();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        qToLittleEndian<qint64>(it.key(), p);
        qToLittleEndian<qint64>(it.value(), p + 8);
        p += kIdToIdRecordSize;
    }
    return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *out)
{
    // The backward loop below depends on this check. With 40 bytes its position would go 24, 8,
    // -8, step over the start and never meet the end condition. Empty input passes and gives an
    // empty map.
    if (bytes.size() % kIdToIdRecordSize != 0) {
        qCritical() << "Invalid byteArray.length():" << bytes.size();
        return false;
    }
    // From the last record to the first: with the ascending keys the writer
    // emits, every insertion lands at the front, and of repeated keys the
    // record nearest the start wins.
    QMap<qint64, qint64> map;
    const char *begin = bytes.constData();
    for (const char *p = begin + bytes.size(); p != begin;) {
        p -= kIdToIdRecordSize;
        // The position is only a hint for speed; keys in another order still end up sorted.
        // Records (5,1), (9,2), (5,3) are inserted from the right, so 5 first maps to 3 and is
        // then overwritten with 1.
        map.insert(map.cbegin(), qFromLittleEndian<qint64>(p), qFromLittleEndian<qint64>(p + 8));
    }
    *out = std::move(map);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, PresenceStatus> &map)
{
    QByteArray bytes(map.size() * kPresenceRecordSize, Qt::Uninitialized);
    char *p = bytes.data();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Records of 9 bytes put most ids at unaligned addresses. This call copies bytes and
        // accepts that, whereas writing through a qint64 pointer would not be valid.
        qToLittleEndian<qint64>(it.key(), p);
        // One byte is kept, so a status number has to lie between -128 and 127 to come back
        // unchanged.
        p[8] = char(it.value().value());
        p += kPresenceRecordSize;
    }
    return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, PresenceStatus> *out)
{
    QMap<qint64, PresenceStatus> map;
    const char *p = bytes.constData();
    // Bytes after the last whole record are ignored.
    for (qsizetype n = bytes.size() / kPresenceRecordSize; n > 0; --n) {
        // The end hint suits ascending keys, and for a repeated key the later record wins. The
        // cast to qint8 keeps negative numbers negative even where plain char is unsigned.
        map.insert(map.cend(), qFromLittleEndian<qint64>(p), PresenceStatus::fromInt(qint8(p[8])));
        p += kPresenceRecordSize;
    }
    *out = std::move(map);
    return true;
}

// Items are found by position alone, so their order here must match the indexes 0, 1 and 2 in the
// reader.
QByteArray NetworkMessageUtil::toByteArray(const EntityPage &page)
{
    ArgList args;
    args.addInt64(page.firstEntityId());
    args.addInt64(page.lastEntityId());
    args.addByteArray(page.checksum());
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPage *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 firstEntityId = 0;
    qint64 lastEntityId = 0;
    QByteArray checksum;
    // Each getter checks one item, and the first failure ends the chain. The item count is not
    // compared, so items after the third are not looked at.
    if (!args.getInt64(0, &firstEntityId) || !args.getInt64(1, &lastEntityId)
        || !args.getByteArray(2, &checksum)) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    *out = EntityPage(firstEntityId, lastEntityId, checksum);
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPageList &pages)
{
    // The inner call picks the single-page overload by argument type, so each list item is a
    // complete ArgList of its own.
    return ByteArrayItemList::write(pages,
                                    [](const EntityPage &page) { return toByteArray(page); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPageList *out)
{
    return readElementList(
        bytes, out,
        [](const QByteArray &item, EntityPageList *pages) {
            // A starting object for the reader to overwrite. Its zeros never reach the list,
            // because a failed read returns before the append.
            EntityPage page(0, 0, QByteArray());
            if (!fromByteArray(item, &page)) {
                return false;
            }
            pages->append(std::move(page));
            return true;
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray NetworkMessageUtil::toByteArray(const UserToRoomRelation &relation)
{
    ArgList args;
    args.addInt64(relation.userId());
    args.addInt64(relation.roomId());
    // The properties travel as one opaque byte item, so a change in their own format does not move
    // the other two items.
    args.addByteArray(relation.properties().toByteArray());
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UserToRoomRelation *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 userId = 0;
    qint64 roomId = 0;
    QByteArray properties;
    // Success depends on the outer list and these three items. The properties are decoded
    // afterwards by a call that returns the value directly, so it adds no failure path here.
    if (!args.getInt64(0, &userId) || !args.getInt64(1, &roomId)
        || !args.getByteArray(2, &properties)) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    *out = UserToRoomRelation(userId, roomId,
                              UserToRoomRelationProperties::fromByteArray(properties));
    return true;
}

QByteArray NetworkMessageUtil::toByteArray(const UserToRoomRelationList &relations)
{
    return ByteArrayItemList::write(
        relations, [](const UserToRoomRelation &relation) { return toByteArray(relation); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UserToRoomRelationList *out)
{
    // A failure inside an item is logged twice: by the single-relation reader with that item's
    // text, then by the list reader with the text of the whole list.
    return readElementList(
        bytes, out,
        [](const QByteArray &item, UserToRoomRelationList *relations) {
            UserToRoomRelation relation;
            if (!fromByteArray(item, &relation)) {
                return false;
            }
            relations->append(std::move(relation));
            return true;
        },
        CLIENT_SERVER_PROTOCOL_LOGGER);
}

QByteArray NetworkMessageUtil::toByteArray(const UsersToRoomsChart &chart)
{
    ArgList args;
    args.addInt64(chart.targetUserId());
    // The map's type selects the layout. These two maps go out as flat 16-byte records; with
    // another value type a different overload, and so a different format, would be chosen.
    args.addByteArray(toByteArray(chart.userIdToLastModifiedPairs()));
    args.addByteArray(toByteArray(chart.roomIdToLastModifiedPairs()));
    // The map is ordered by (user id, room id): its values are the list.
    args.addByteArray(toByteArray(UserToRoomRelationList(chart.userToRoomRelations().values())));
    return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UsersToRoomsChart *out)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Cannot create args";
        return false;
    }
    qint64 targetUserId = 0;
    QByteArray userBytes;
    QByteArray roomBytes;
    QByteArray relationBytes;
    // First stage: only the presence and type of the four items are checked, and the nested bytes
    // are still undecoded.
    if (!args.getInt64(0, &targetUserId) || !args.getByteArray(1, &userBytes)
        || !args.getByteArray(2, &roomBytes) || !args.getByteArray(3, &relationBytes)) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    QMap<qint64, qint64> users;
    QMap<qint64, qint64> rooms;
    UserToRoomRelationList relations;
    // Second stage: each part is decoded by the overload for its local's type, stopping at the
    // first failure. The chart is built only after all three succeed, so users without their rooms
    // or relations are never handed out.
    if (!fromByteArray(userBytes, &users) || !fromByteArray(roomBytes, &rooms)
        || !fromByteArray(relationBytes, &relations)) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    *out = UsersToRoomsChart(targetUserId, users, rooms,
                             UserToRoomRelationList::toMapByUserIdAndRoomId(relations));
    return true;
}

} // namespace client_server_protocol_impl
