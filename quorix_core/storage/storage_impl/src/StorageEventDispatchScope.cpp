/*
 * Pairs each beginDispatch with one endDispatch: discardWrites ends the dispatch with true,
 * otherwise the destructor ends it with false.
 */
#include "StorageEventDispatchScope.h"

#include "StorageException.h"
#include "impl/TransactionAutomator.h"

#include <QDebug>

StorageEventDispatchScope::StorageEventDispatchScope()
{
    storage_impl::TransactionAutomator::beginDispatch();
}

StorageEventDispatchScope::~StorageEventDispatchScope()
{
    if (!m_ended)
        storage_impl::TransactionAutomator::endDispatch(false);
}

void StorageEventDispatchScope::discardWrites()
{
    if (m_ended)
        return;
    // Set before the call so that the destructor cannot end the same dispatch a second time.
    m_ended = true;
    storage_impl::TransactionAutomator::endDispatch(true);
}

bool StorageEventDispatchScope::run(const std::function<void()> &step)
{
    // Declared outside the try block so that the catch can still reach it.
    StorageEventDispatchScope scope;
    try {
        step();
        return true;
    } catch (const StorageException &e) {
        scope.discardWrites();
        qCritical().noquote() << e.toString();
        return false;
    }
}
