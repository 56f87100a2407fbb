#include "EngineImpl.h"

#include "AttachmentDownloadTaskEngineImpl.h"
#include "AttachmentEngineImpl.h"
#include "AttachmentUploadTaskEngineImpl.h"
#include "EngineEvent.h"
#include "LocalDataItemEngineImpl.h"
#include "RoomEngineImpl.h"
#include "ServerPropertyEngineImpl.h"
#include "Storage.h"
#include "TextMessageEngineImpl.h"
#include "UserEngineImpl.h"
#include "UserPictureEngineImpl.h"
#include "UserSessionSnapshotEngineImpl.h"
#include "UserToRoomRelationEngineImpl.h"

namespace engine_impl {

namespace {

// Takes the storage over before any sub-engine exists, so that it is the
// engine's first child and, on destruction, goes first.
Storage *adopt(Storage *storage, EngineImpl *engine)
{
    storage->setParent(engine);
    return storage;
}

} // namespace

// The members are initialised in declaration order, which is the order the
// sub-engines are created and wired in.
EngineImpl::EngineImpl(Storage *storage, QObject *parent)
    : Engine(parent)
    , m_storage(adopt(storage, this))
    , m_userEngine(createSubEngine<UserEngineImpl>())
    , m_userPictureEngine(createSubEngine<UserPictureEngineImpl>())
    , m_roomEngine(createSubEngine<RoomEngineImpl>())
    , m_userToRoomRelationEngine(createSubEngine<UserToRoomRelationEngineImpl>())
    , m_textMessageEngine(createSubEngine<TextMessageEngineImpl>())
    , m_attachmentEngine(createSubEngine<AttachmentEngineImpl>())
    , m_attachmentUploadTaskEngine(createSubEngine<AttachmentUploadTaskEngineImpl>())
    , m_attachmentDownloadTaskEngine(createSubEngine<AttachmentDownloadTaskEngineImpl>())
    , m_localDataItemEngine(createSubEngine<LocalDataItemEngineImpl>())
    , m_serverPropertyEngine(createSubEngine<ServerPropertyEngineImpl>())
    , m_userSessionSnapshotEngine(createSubEngine<UserSessionSnapshotEngineImpl>())
{
    connect(m_storage, &Storage::writesDiscarded, this, &Engine::writesDiscarded);
}

// The children go in the order they were adopted: the storage, then the
// sub-engines, whose destructors touch neither.
EngineImpl::~EngineImpl() = default;

template<typename SubEngineImpl>
SubEngineImpl *EngineImpl::createSubEngine()
{
    auto *subEngine = new SubEngineImpl(m_storage, this);
    connect(subEngine, &SubEngineImpl::engineEvent, this, &EngineImpl::emitEngineEvent);
    return subEngine;
}

UserEngine *EngineImpl::userEngine() const
{
    return m_userEngine;
}

UserPictureEngine *EngineImpl::userPictureEngine() const
{
    return m_userPictureEngine;
}

RoomEngine *EngineImpl::roomEngine() const
{
    return m_roomEngine;
}

UserToRoomRelationEngine *EngineImpl::userToRoomRelationEngine() const
{
    return m_userToRoomRelationEngine;
}

TextMessageEngine *EngineImpl::textMessageEngine() const
{
    return m_textMessageEngine;
}

AttachmentEngine *EngineImpl::attachmentEngine() const
{
    return m_attachmentEngine;
}

AttachmentUploadTaskEngine *EngineImpl::attachmentUploadTaskEngine() const
{
    return m_attachmentUploadTaskEngine;
}

AttachmentDownloadTaskEngine *EngineImpl::attachmentDownloadTaskEngine() const
{
    return m_attachmentDownloadTaskEngine;
}

LocalDataItemEngine *EngineImpl::localDataItemEngine() const
{
    return m_localDataItemEngine;
}

const QString &EngineImpl::databaseFilePathName() const
{
    return m_storage->databaseFilePathName();
}

ServerPropertyEngine *EngineImpl::serverPropertyEngine() const
{
    return m_serverPropertyEngine;
}

UserSessionSnapshotEngine *EngineImpl::userSessionSnapshotEngine() const
{
    return m_userSessionSnapshotEngine;
}

void EngineImpl::emitEngineEvent(const EngineEvent &event)
{
    emit engineEvent(event);
}

} // namespace engine_impl
