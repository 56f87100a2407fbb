#pragma once

#include "Engine.h"

class Storage;

namespace engine_impl {

// Owns the storage it is given and the sub-engines, and relays every
// sub-engine's events as its own. The constructor only builds and wires:
// it reads nothing and announces nothing.
class EngineImpl : public Engine
{
    Q_OBJECT
public:
    EngineImpl(Storage *storage, QObject *parent);
    ~EngineImpl() override;

    UserEngine *userEngine() const override;
    UserPictureEngine *userPictureEngine() const override;
    RoomEngine *roomEngine() const override;
    UserToRoomRelationEngine *userToRoomRelationEngine() const override;
    TextMessageEngine *textMessageEngine() const override;
    AttachmentEngine *attachmentEngine() const override;
    AttachmentUploadTaskEngine *attachmentUploadTaskEngine() const override;
    AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() const override;
    LocalDataItemEngine *localDataItemEngine() const override;
    const QString &databaseFilePathName() const override;
    ServerPropertyEngine *serverPropertyEngine() const override;
    UserSessionSnapshotEngine *userSessionSnapshotEngine() const override;

public slots:
    void emitEngineEvent(const EngineEvent &event);

private:
    template<typename SubEngineImpl>
    SubEngineImpl *createSubEngine();

    Storage *const m_storage;
    UserEngine *const m_userEngine;
    UserPictureEngine *const m_userPictureEngine;
    RoomEngine *const m_roomEngine;
    UserToRoomRelationEngine *const m_userToRoomRelationEngine;
    TextMessageEngine *const m_textMessageEngine;
    AttachmentEngine *const m_attachmentEngine;
    AttachmentUploadTaskEngine *const m_attachmentUploadTaskEngine;
    AttachmentDownloadTaskEngine *const m_attachmentDownloadTaskEngine;
    LocalDataItemEngine *const m_localDataItemEngine;
    ServerPropertyEngine *const m_serverPropertyEngine;
    UserSessionSnapshotEngine *const m_userSessionSnapshotEngine;
};

} // namespace engine_impl
