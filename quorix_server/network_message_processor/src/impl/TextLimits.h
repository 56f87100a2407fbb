#pragma once

#include <QString>
#include <QtGlobal>

namespace network_message_processor_impl {

// Lengths of free texts that are stored and later listed to clients. A
// response listing such an entity must fit one stream frame of 8,388,608
// bytes however long the texts are that a client sent, so each text is
// bounded far below it: a room name in UTF-8 takes at most three bytes per
// character.
constexpr qsizetype kMaxRoomNameLength = 256;
constexpr qsizetype kMaxAttachmentFileNameLength = 1024;
// A profile's fields together, in their stored form; user lists carry it
// whole for every user.
constexpr qsizetype kMaxUserProfileBytes = 16384;
// A text message goes out in pages of at most nine tenths of a frame; one
// that alone passed a page could never be listed.
constexpr qsizetype kMaxTextMessageLength = 1000000;
constexpr qsizetype kMaxTextMessagePropertiesBytes = 65536;

inline QString textMessageTooLongText()
{
    return QStringLiteral("Text message is too long.");
}

// The longest name the user-name rule lets a client choose.
constexpr qsizetype kMaxImportedUserNameLength = 128;

inline QString roomNameTooLongText()
{
    return QStringLiteral("Room name is too long.");
}

} // namespace network_message_processor_impl
