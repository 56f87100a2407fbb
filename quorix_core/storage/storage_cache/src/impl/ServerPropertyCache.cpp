/*
 * Remembers the answer for each property type it was asked for and forwards writes to the wrapped
 * DAO. A write drops all held answers, so the next lookup of a type reads it again.
 */
#include "impl/ServerPropertyCache.h"

#include "prime/StringUtil.h"
#include "prime/ToStringBuilder.h"

namespace storage_cache_impl {

ServerPropertyCache::ServerPropertyCache(ServerPropertyDao *wrapped)
    : m_wrapped(wrapped)
{ }

void ServerPropertyCache::insertServerProperty(const ServerProperty &serverProperty)
{
    m_wrapped->insertServerProperty(serverProperty);
    // Cleared only after the write has returned. This also drops a held null answer, which would
    // otherwise hide a newly inserted property.
    m_hash.clear();
}

void ServerPropertyCache::updateServerProperty(const ServerProperty &serverProperty)
{
    m_wrapped->updateServerProperty(serverProperty);
    m_hash.clear();
}

ServerProperty
ServerPropertyCache::findServerPropertyByServerPropertyType(const ServerPropertyType &type)
{
    const auto held = m_hash.constFind(type);
    // The test is on the iterator, not the value, so a held null property counts as a hit.
    if (held != m_hash.cend()) {
        return *held;
    }
    const ServerProperty property = m_wrapped->findServerPropertyByServerPropertyType(type);
    // Reached only if the lookup did not throw, so a failure is never remembered as an answer.
    m_hash.insert(type, property);
    return property;
}

void ServerPropertyCache::clear()
{
    m_hash.clear();
}

QString ServerPropertyCache::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("storage_cache_impl::ServerPropertyCache::toString")));
    builder.add(QStringLiteral("m_hash.size()"), qint64(m_hash.size()));
    return builder.toString();
}

} // namespace storage_cache_impl
