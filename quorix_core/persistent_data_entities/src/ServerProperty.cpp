/*
 * Wraps each kind of server setting as a type plus encoded bytes, and converts between that form
 * and the typed records. Raw rows enter through fromTypeAndData(), which decodes and re-encodes
 * them, while the typed factories encode a record directly. On the way out, a getter decodes the
 * bytes only if the type matches and otherwise gives a default. The basic permissions differ:
 * their getters put the stored states on top of an all-granted layer.
 */
#include "ServerProperty.h"

#include <QDebug>

#include "GlobalPermissionsResolver.h"
#include "RoomPermissionsResolver.h"
#include "prime/ToStringBuilder.h"

ServerProperty::ServerProperty()
    : m_isNull(true)
    , m_type(ServerPropertyType::Undefined)
{ }

// The data is taken as it is, with no check against the type. Any object built here is non-null,
// even with empty data.
ServerProperty::ServerProperty(ServerPropertyType type, const QByteArray &data)
    : m_isNull(false)
    , m_type(type)
    , m_data(data)
{ }

namespace {

// Settings whose null record would encode as a legitimate value (push
// notifications off, an SMTP server on port 0): an undecodable row stands
// for the defaults instead, which is what the server ran with before.
template<typename Record>
QByteArray decodedOrDefaultData(ServerPropertyType type, const QByteArray &data)
{
    const Record record = Record::fromByteArray(data);
    // The check has to come before encoding: once a null record is turned into bytes, it can no
    // longer be told apart from a real setting.
    if (!record.isNull()) {
        return record.toByteArray();
    }
    // noquote() keeps QDebug from putting quotation marks around the type name, which is a
    // QString.
    qCritical().noquote() << "Undecodable server property" << type.name() << "read as the defaults";
    return Record::defaultOptions().toByteArray();
}

} // namespace

// Decoding and re-encoding means the property holds bytes written by the current encoder, not the
// row's own. What happens to undecodable data depends on the record: two types switch to their
// default options, the others keep whatever their fromByteArray() returns for such bytes.
ServerProperty ServerProperty::fromTypeAndData(ServerPropertyType type, const QByteArray &data)
{
    switch (type.value()) {
    // The data is dropped here, and the result is the null property.
    case ServerPropertyType::Undefined:
        return ServerProperty();
    case ServerPropertyType::BasicGlobalPermissions:
        return ServerProperty(type, GlobalPermissions::fromByteArray(data).toByteArray());
    case ServerPropertyType::WebApiAccessTokens:
        return ServerProperty(type, WebApiAccessTokens::fromByteArray(data).toByteArray());
    // Both types share one record and one encoding, so only the type tells public rights from
    // private ones.
    case ServerPropertyType::BasicPublicRoomPermissions:
    case ServerPropertyType::BasicPrivateRoomPermissions:
        return ServerProperty(type, RoomPermissions::fromByteArray(data).toByteArray());
    case ServerPropertyType::ServerSslOptions:
        return ServerProperty(type, ServerSslOptions::fromByteArray(data).toByteArray());
    case ServerPropertyType::PushNotificationOptions:
        return ServerProperty(type, decodedOrDefaultData<PushNotificationOptions>(type, data));
    case ServerPropertyType::DirectoryServerOptions:
        return ServerProperty(type, DirectoryServerOptions::fromByteArray(data).toByteArray());
    case ServerPropertyType::SmtpServerOptions:
        return ServerProperty(type, decodedOrDefaultData<SmtpServerOptions>(type, data));
    case ServerPropertyType::UserSelfRegistrationOptions:
        return ServerProperty(type, UserSelfRegistrationOptions::fromByteArray(data).toByteArray());
    // The id is opaque bytes with no record to decode, so it passes through unchanged.
    case ServerPropertyType::QuorixServerId:
        return ServerProperty(type, data);
    // Bytes that fail to decode give a null record, which encodes as an empty array. The property
    // itself is then non-null with empty data, and toSelfSignedSslCertificateOptions() reads that
    // back as a null record.
    case ServerPropertyType::SelfSignedSslCertificateOptions:
        return ServerProperty(type,
                              SelfSignedSslCertificateOptions::fromByteArray(data).toByteArray());
    }
    // The switch has no default label, so a type without a case ends up here, is logged and loses
    // its data.
    qCritical() << "Unhandled:" << type.name();
    return ServerProperty();
}

// The typed factories encode exactly what they are given. The replacement of null records by
// defaults happens only in fromTypeAndData(), so a null push or SMTP record passed to its factory
// is stored as it is.
ServerProperty ServerProperty::fromBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicGlobalPermissions, permissions.toByteArray());
}

ServerProperty ServerProperty::fromWebApiAccessTokens(const WebApiAccessTokens &tokens)
{
    return ServerProperty(ServerPropertyType::WebApiAccessTokens, tokens.toByteArray());
}

ServerProperty ServerProperty::fromBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicPublicRoomPermissions,
                          permissions.toByteArray());
}

ServerProperty ServerProperty::fromBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicPrivateRoomPermissions,
                          permissions.toByteArray());
}

ServerProperty ServerProperty::fromServerSslOptions(const ServerSslOptions &options)
{
    return ServerProperty(ServerPropertyType::ServerSslOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromPushNotificationOptions(const PushNotificationOptions &options)
{
    return ServerProperty(ServerPropertyType::PushNotificationOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromDirectoryServerOptions(const DirectoryServerOptions &options)
{
    return ServerProperty(ServerPropertyType::DirectoryServerOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromSmtpServerOptions(const SmtpServerOptions &options)
{
    return ServerProperty(ServerPropertyType::SmtpServerOptions, options.toByteArray());
}

ServerProperty
ServerProperty::fromUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    return ServerProperty(ServerPropertyType::UserSelfRegistrationOptions, options.toByteArray());
}

ServerProperty ServerProperty::fromQuorixServerId(const QByteArray &serverId)
{
    return ServerProperty(ServerPropertyType::QuorixServerId, serverId);
}

ServerProperty
ServerProperty::fromSelfSignedSslCertificateOptions(const SelfSignedSslCertificateOptions &options)
{
    return ServerProperty(ServerPropertyType::SelfSignedSslCertificateOptions,
                          options.toByteArray());
}

template<typename Record>
Record ServerProperty::toRecord(ServerPropertyType type) const
{
    // A type mismatch is not logged. The null property has the type Undefined, so it also gives a
    // default-constructed record, not the record's defaultOptions().
    return m_type == type ? Record::fromByteArray(m_data) : Record();
}

GlobalPermissions ServerProperty::toBasicGlobalPermissions() const
{
    // Without a stored property, everything is granted.
    if (m_isNull) {
        return GlobalPermissions::allGranted();
    }
    // Stays default-constructed when the property has another type, so the bytes of a different
    // setting are never decoded as permissions.
    GlobalPermissions stored;
    if (m_type == ServerPropertyType::BasicGlobalPermissions) {
        stored = GlobalPermissions::fromByteArray(m_data);
    }
    GlobalPermissionsResolver resolver;
    resolver.addLayer(GlobalPermissions::allGranted());
    resolver.addLayer(stored);
    return resolver.resolve();
}

// Does not use toRecord(), because its fallback would be a RoomPermissions with every state
// Inherited, which decides nothing. Here the stored states go on top of a granted layer, so a blob
// that sets one right and leaves 23 Inherited still has a state beneath those 23.
RoomPermissions ServerProperty::toBasicRoomPermissions(ServerPropertyType type) const
{
    if (m_isNull) {
        return RoomPermissions::allGranted();
    }
    RoomPermissions stored;
    if (m_type == type) {
        stored = RoomPermissions::fromByteArray(m_data);
    }
    RoomPermissionsResolver resolver;
    // The base goes in first because layers run from general to specific. It must not be flagged
    // as restricting, since a restricting layer cannot grant anything.
    resolver.addLayer(RoomPermissions::allGranted(), false);
    resolver.addLayer(stored, false);
    return resolver.resolve();
}

WebApiAccessTokens ServerProperty::toWebApiAccessTokens() const
{
    return toRecord<WebApiAccessTokens>(ServerPropertyType::WebApiAccessTokens);
}

// Called on a property that holds the private-room rights, this ignores their bytes and layers an
// all-Inherited object over the granted one.
RoomPermissions ServerProperty::toBasicPublicRoomPermissions() const
{
    return toBasicRoomPermissions(ServerPropertyType::BasicPublicRoomPermissions);
}

RoomPermissions ServerProperty::toBasicPrivateRoomPermissions() const
{
    return toBasicRoomPermissions(ServerPropertyType::BasicPrivateRoomPermissions);
}

ServerSslOptions ServerProperty::toServerSslOptions() const
{
    return toRecord<ServerSslOptions>(ServerPropertyType::ServerSslOptions);
}

PushNotificationOptions ServerProperty::toPushNotificationOptions() const
{
    return toRecord<PushNotificationOptions>(ServerPropertyType::PushNotificationOptions);
}

DirectoryServerOptions ServerProperty::toDirectoryServerOptions() const
{
    return toRecord<DirectoryServerOptions>(ServerPropertyType::DirectoryServerOptions);
}

SmtpServerOptions ServerProperty::toSmtpServerOptions() const
{
    return toRecord<SmtpServerOptions>(ServerPropertyType::SmtpServerOptions);
}

UserSelfRegistrationOptions ServerProperty::toUserSelfRegistrationOptions() const
{
    return toRecord<UserSelfRegistrationOptions>(ServerPropertyType::UserSelfRegistrationOptions);
}

// An empty result means either another type or an id stored empty; the caller has to look at the
// type to tell them apart.
QByteArray ServerProperty::toQuorixServerId() const
{
    return m_type == ServerPropertyType::QuorixServerId ? m_data : QByteArray();
}

SelfSignedSslCertificateOptions ServerProperty::toSelfSignedSslCertificateOptions() const
{
    return toRecord<SelfSignedSslCertificateOptions>(
        ServerPropertyType::SelfSignedSslCertificateOptions);
}

// Goes through the typed getters, so for the permission types the text shows the rights after
// layering over the granted base, not the states as stored.
QString ServerProperty::toString() const
{
    ToStringBuilder b(QStringLiteral("ServerProperty"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_type"), m_type.name());
    switch (m_type.value()) {
    case ServerPropertyType::BasicGlobalPermissions:
        b.add(QStringLiteral("toBasicGlobalPermissions().toString()"),
              toBasicGlobalPermissions().toString());
        break;
    case ServerPropertyType::WebApiAccessTokens:
        b.add(QStringLiteral("toWebApiAccessTokens().toString()"),
              toWebApiAccessTokens().toString());
        break;
    case ServerPropertyType::BasicPublicRoomPermissions:
        b.add(QStringLiteral("toBasicPublicRoomPermissions().toString()"),
              toBasicPublicRoomPermissions().toString());
        break;
    case ServerPropertyType::BasicPrivateRoomPermissions:
        b.add(QStringLiteral("toBasicPrivateRoomPermissions().toString()"),
              toBasicPrivateRoomPermissions().toString());
        break;
    case ServerPropertyType::ServerSslOptions:
        b.add(QStringLiteral("toServerSslOptions().toString()"), toServerSslOptions().toString());
        break;
    case ServerPropertyType::PushNotificationOptions:
        b.add(QStringLiteral("toPushNotificationOptions().toString()"),
              toPushNotificationOptions().toString());
        break;
    case ServerPropertyType::DirectoryServerOptions:
        b.add(QStringLiteral("toDirectoryServerOptions().toString()"),
              toDirectoryServerOptions().toString());
        break;
    case ServerPropertyType::SmtpServerOptions:
        b.add(QStringLiteral("toSmtpServerOptions().toString()"), toSmtpServerOptions().toString());
        break;
    case ServerPropertyType::UserSelfRegistrationOptions:
        b.add(QStringLiteral("toUserSelfRegistrationOptions().toString()"),
              toUserSelfRegistrationOptions().toString());
        break;
    // The id is raw bytes, so it is printed in hex: the bytes 0x01 0xAB appear as 01ab.
    case ServerPropertyType::QuorixServerId:
        b.add(QStringLiteral("QString(toQuorixServerId().toHex())"),
              QString::fromLatin1(toQuorixServerId().toHex()));
        break;
    case ServerPropertyType::SelfSignedSslCertificateOptions:
        b.add(QStringLiteral("toSelfSignedSslCertificateOptions().toString()"),
              toSelfSignedSslCertificateOptions().toString());
        break;
    // Undefined and any type without a case of its own land here. Only the size of the data is
    // printed, as there is no getter to interpret it.
    default:
        b.add(QStringLiteral("m_type.name()"), m_type.name());
        b.add(QStringLiteral("m_data.size()"), qint64(m_data.size()));
        break;
    }
    return b.toString();
}
