#pragma once

// Marks the delivery of one event to the storage, so that the writes of a
// dispatch that ends with a StorageException are undone as a whole while
// the writes of the pass's other dispatches stay. The application's notify
// wraps every delivery in one:
//
//     StorageEventDispatchScope scope;
//     try {
//         return QCoreApplication::notify(receiver, event);
//     } catch (const StorageException &e) {
//         scope.discardWrites();
//         qCritical().noquote() << e.toString();
//         return false;
//     }
//
// Scopes nest with nested event loops; each one covers only its own writes.
class StorageEventDispatchScope
{
public:
    StorageEventDispatchScope();
    ~StorageEventDispatchScope();
    StorageEventDispatchScope(const StorageEventDispatchScope &) = delete;
    StorageEventDispatchScope &operator=(const StorageEventDispatchScope &) = delete;

    // Rolls the dispatch's writes back at once.
    void discardWrites();

private:
    bool m_ended = false;
};
