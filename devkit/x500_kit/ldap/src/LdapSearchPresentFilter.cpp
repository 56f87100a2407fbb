/*
 * Encodes a presence test as the bare attribute description under context tag 7, with no octet
 * string inside it.
 */
#include "LdapSearchPresentFilter.h"

#include <BerWriter.h>

LdapSearchPresentFilter::LdapSearchPresentFilter(const QString &attributeDescription)
    : m_attributeDescription(attributeDescription)
{ }

QByteArray LdapSearchPresentFilter::toBer() const
{
    // present [7] AttributeDescription, primitive
    return BerWriter::octetString(m_attributeDescription.toUtf8(), 0x87);
}
