#pragma once

#include <QObject>
#include <QString>

class EngineEvent;
class UserEngine;
class UserPictureEngine;
class RoomEngine;
class UserToRoomRelationEngine;
class TextMessageEngine;
class AttachmentEngine;
class AttachmentUploadTaskEngine;
class AttachmentDownloadTaskEngine;
class LocalDataItemEngine;
class ServerPropertyEngine;
class UserSessionSnapshotEngine;

// The domain layer: every change of the organisation's data goes through one
// of its sub-engines and is announced through engineEvent before the changing
// operation returns. The sub-engines belong to the engine and live as long
// as it does.
class Engine : public QObject
{
    Q_OBJECT
public:
    explicit Engine(QObject *parent);
    ~Engine() override;

    virtual UserEngine *userEngine() const = 0;
    virtual UserPictureEngine *userPictureEngine() const = 0;
    virtual RoomEngine *roomEngine() const = 0;
    virtual UserToRoomRelationEngine *userToRoomRelationEngine() const = 0;
    virtual TextMessageEngine *textMessageEngine() const = 0;
    virtual AttachmentEngine *attachmentEngine() const = 0;
    virtual AttachmentUploadTaskEngine *attachmentUploadTaskEngine() const = 0;
    virtual AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() const = 0;
    virtual LocalDataItemEngine *localDataItemEngine() const = 0;
    virtual const QString &databaseFilePathName() const = 0;
    virtual ServerPropertyEngine *serverPropertyEngine() const = 0;
    virtual UserSessionSnapshotEngine *userSessionSnapshotEngine() const = 0;

signals:
    // Delivered synchronously to every listener in the order they connected;
    // a listener sees the change already stored. The event object is gone
    // when the emitting operation returns.
    void engineEvent(const EngineEvent &event);
    // The storage rolled back writes that were already announced. Anything
    // kept in memory on top of the engine may be stale now.
    void writesDiscarded();
};
