/*
 * Encodes an equality filter as two octet strings, the attribute description and the untouched
 * assertion value, inside one context tag.
 */
#include "LdapSearchEqualityMatchFilter.h"

#include <BerWriter.h>

LdapSearchEqualityMatchFilter::LdapSearchEqualityMatchFilter(const QString &attributeDescription,
                                                             const QByteArray &assertionValue)
    : m_attributeDescription(attributeDescription)
    , m_assertionValue(assertionValue)
{ }

// 0xa3 is context class 0x80, constructed bit 0x20 and tag 3.
QByteArray LdapSearchEqualityMatchFilter::toBer() const
{
    // equalityMatch [3] AttributeValueAssertion
    return BerWriter::sequence(BerWriter::octetString(m_attributeDescription.toUtf8())
                                   + BerWriter::octetString(m_assertionValue),
                               0xa3);
}
