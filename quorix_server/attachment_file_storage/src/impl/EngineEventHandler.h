#pragma once

#include <QObject>

class EngineEvent;

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Removes the files of attachments whose records the engine deleted, alone
// or with their user, room or chat history.
class EngineEventHandler : public QObject
{
    Q_OBJECT
public:
    explicit EngineEventHandler(AttachmentFileStorageImpl *storage);

public slots:
    void handle(const EngineEvent &event);

private:
    AttachmentFileStorageImpl *m_storage;
};

} // namespace attachment_file_storage_impl
