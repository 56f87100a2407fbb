/*
 * Derives one digest and one readable text from the pages of a list, both taking the pages in list
 * order. An empty list still gives a digest, the SHA-1 of no input, so its checksum is not an
 * empty array.
 */
#include "EntityPageList.h"

#include <QCryptographicHash>

QByteArray EntityPageList::checksum() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const EntityPage &page : *this) {
        hash.addData(page.checksum());
    }
    return hash.result();
}

QString EntityPageList::toString() const
{
    QString text = QStringLiteral("EntityPageList[");
    for (qsizetype i = 0; i < size(); ++i) {
        const EntityPage &page = at(i);
        if (i > 0) {
            text += QLatin1String(", ");
        }
        text += QLatin1Char('{') + QString::number(page.firstEntityId()) + QLatin1Char('-')
            + QString::number(page.lastEntityId()) + QLatin1Char(':')
            + QString::fromLatin1(page.checksum().toHex()) + QLatin1Char('}');
    }
    text += QLatin1Char(']');
    return text;
}
