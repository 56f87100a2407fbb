#pragma once

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "SmtpServerOptions.h"
#include "UserSessionSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Storage;

namespace engine_test {

// A small organisation that the sub-engine tests start from, written
// through the storage the engine was given (so that a cache in front knows
// it):
//
//   users     1 alice, 2 bob, 3 carol, 4 dave (in no room)
//   rooms     10 "general" (public): alice (moderator), bob, carol
//             20 "pair" (private):   alice, bob
//   messages  100 by alice and 101 by bob in room 10, 200 by alice in room 20
//   files     1000 and 1001 on message 100, 2000 on message 200
//   tasks     upload of 1000; download of 1000 (completed) and 1001 (active)
//   local     item 1: message 100 read at 5000
//   settings  the SMTP options of seedSmtpServerOptions
//   sessions  "s-alice" of alice, "s-bob" of bob
namespace seed {

constexpr qint64 kAlice = 1;
constexpr qint64 kBob = 2;
constexpr qint64 kCarol = 3;
constexpr qint64 kDave = 4;
constexpr qint64 kGeneral = 10;
constexpr qint64 kPair = 20;
constexpr qint64 kGeneralByAlice = 100;
constexpr qint64 kGeneralByBob = 101;
constexpr qint64 kPairByAlice = 200;
constexpr qint64 kReport = 1000;
constexpr qint64 kDraft = 1001;
constexpr qint64 kPairFile = 2000;
constexpr qint64 kReadItem = 1;
constexpr qint64 kMissing = 999;

void write(Storage *storage);

// The stored values, for expected events.
Attachment attachment(qint64 attachmentId);
AttachmentUploadTask uploadTask();
AttachmentDownloadTask downloadTask(qint64 attachmentId);
SmtpServerOptions smtpServerOptions();
QByteArray sessionId(const char *name);
UserSessionSnapshot snapshot(const char *sessionName, qint64 userId, qint64 lastAccessUtcMillis);

} // namespace seed

} // namespace engine_test
