#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

class Engine;
class EngineEvent;

namespace quorix_server_core_impl {

// What the directory synchronisation knows of the stored user pictures from
// its earlier runs: a digest of each picture it read or wrote, or that the
// user has none. It forgets a user at every picture change, deletion or
// creation the engine announces and everything when writes are discarded,
// so that a digest held here always describes the stored picture and an
// unchanged directory picture needs neither a read nor a write.
class DirectoryServerPictureDigests : public QObject
{
    Q_OBJECT
public:
    DirectoryServerPictureDigests(Engine *engine, QObject *parent);

    // SHA-256 of the bytes, empty for no picture; false when it could not
    // be computed.
    static bool digest(const QByteArray &imageData, QByteArray *digest);

    // Whether the stored picture of the user is known, and its digest.
    bool find(qint64 userId, QByteArray *digest) const;

    // Counts the picture changes announced so far; a caller takes it before
    // touching a picture and passes it with the outcome.
    quint64 changeCount() const { return m_changeCount; }

    // Holds the digest of what the user's picture now is, unless other
    // changes than the caller's expected ones came in between.
    void remember(qint64 userId, const QByteArray &digest, quint64 changeCountBefore,
                  quint64 expectedChanges);

    qsizetype size() const { return m_digests.size(); }

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onWritesDiscarded();

private:
    void forget(qint64 userId);

    QHash<qint64, QByteArray> m_digests;
    quint64 m_changeCount = 0;
};

} // namespace quorix_server_core_impl
