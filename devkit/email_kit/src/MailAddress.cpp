#include "MailAddress.h"

namespace {

bool hasLineBreakOrNul(const QString &text)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return true;
    }
    return false;
}

} // namespace

MailAddress::MailAddress(const QString &address, const QString &displayName)
    : m_address(address)
    , m_displayName(displayName)
{ }

bool MailAddress::isValidAddress() const
{
    if (m_address.isEmpty() || m_address.size() > 254)
        return false;
    const qsizetype at = m_address.indexOf(u'@');
    if (at <= 0 || at == m_address.size() - 1 || m_address.indexOf(u'@', at + 1) >= 0)
        return false;
    for (QChar c : m_address) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7f)
            return false;
        if (u == u'<' || u == u'>' || u == u'"' || u == u',' || u == u'\\' || u == u'(' || u == u')'
            || u == u';' || u == u':' || u == u'[' || u == u']')
            return false;
    }
    return true;
}

bool MailAddress::isValidDisplayName() const
{
    return !hasLineBreakOrNul(m_displayName);
}
