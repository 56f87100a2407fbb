#include "StorageEventDispatchScope.h"

#include "impl/TransactionAutomator.h"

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
    m_ended = true;
    storage_impl::TransactionAutomator::endDispatch(true);
}
