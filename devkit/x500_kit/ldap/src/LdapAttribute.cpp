/*
 * Keeps an attribute's values as raw bytes and decodes them only on request.
 */
#include "LdapAttribute.h"

LdapAttribute::LdapAttribute(const QString &type, const QList<QByteArray> &values)
    : m_isNull(false)
    , m_type(type)
    , m_values(values)
{ }

QStringList LdapAttribute::toStringList() const
{
    QStringList out;
    out.reserve(m_values.size());
    for (const QByteArray &value : m_values) {
        // Invalid UTF-8 becomes replacement characters, so binary values have to be read through
        // values().
        out.append(QString::fromUtf8(value));
    }
    return out;
}
