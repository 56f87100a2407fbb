#pragma once

#include <functional>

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

    // Runs step as a dispatch of its own, for work that runs outside the
    // dispatch it belongs to (a later pass, another component's signal):
    // when the storage throws, the step's writes are rolled back and the
    // failure is logged, and false comes back.
    static bool run(const std::function<void()> &step);

private:
    bool m_ended = false;
};
