#include "DirectoryServerPictureDigests.h"

#include <openssl/evp.h>

#include "Engine.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDeletedEngineEvent.h"

namespace quorix_server_core_impl {

DirectoryServerPictureDigests::DirectoryServerPictureDigests(Engine *engine, QObject *parent)
    : QObject(parent)
{
    connect(engine, &Engine::engineEvent, this, &DirectoryServerPictureDigests::onEngineEvent);
    connect(engine, &Engine::writesDiscarded, this,
            &DirectoryServerPictureDigests::onWritesDiscarded);
}

bool DirectoryServerPictureDigests::digest(const QByteArray &imageData, QByteArray *digest)
{
    if (imageData.isEmpty()) {
        *digest = QByteArray();
        return true;
    }
    // OpenSSL's digest uses the processor's SHA instructions; a run hashes
    // every directory picture.
    QByteArray bytes(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_Digest(imageData.constData(), size_t(imageData.size()),
                   reinterpret_cast<unsigned char *>(bytes.data()), &size, EVP_sha256(), nullptr)
            != 1
        || size == 0)
        return false;
    bytes.truncate(qsizetype(size));
    *digest = bytes;
    return true;
}

bool DirectoryServerPictureDigests::find(qint64 userId, QByteArray *digest) const
{
    const auto found = m_digests.constFind(userId);
    if (found == m_digests.cend())
        return false;
    *digest = found.value();
    return true;
}

void DirectoryServerPictureDigests::remember(qint64 userId, const QByteArray &digest,
                                             quint64 changeCountBefore, quint64 expectedChanges)
{
    // A change someone made while the caller's was being announced may
    // have left another picture than the caller's.
    if (m_changeCount - changeCountBefore != expectedChanges) {
        forget(userId);
        return;
    }
    m_digests.insert(userId, digest);
}

void DirectoryServerPictureDigests::onEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserPictureChanged:
        ++m_changeCount;
        forget(static_cast<const UserPictureChangedEngineEvent &>(event).m_userId);
        break;
    case EngineEventType::UserPictureDeleted:
        ++m_changeCount;
        forget(static_cast<const UserPictureDeletedEngineEvent &>(event).m_userId);
        break;
    case EngineEventType::UserDeleted:
        ++m_changeCount;
        forget(static_cast<const UserDeletedEngineEvent &>(event).m_userId);
        break;
    case EngineEventType::UserCreated:
        forget(static_cast<const UserCreatedEngineEvent &>(event).m_userId);
        break;
    default:
        break;
    }
}

void DirectoryServerPictureDigests::onWritesDiscarded()
{
    ++m_changeCount;
    m_digests.clear();
}

void DirectoryServerPictureDigests::forget(qint64 userId)
{
    m_digests.remove(userId);
}

} // namespace quorix_server_core_impl
