#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVector>
#include <memory>

#include "ArgList.h"

// Reads the items of an ArgList one after another with typed reads. The
// first read that finds no item of its type stores an error text; every
// later read fails at once with its type's default, so a decoder tests for
// failure once, after its reads.
class ArgReader
{
public:
    // Reads the caller's list, which must outlive the reader.
    explicit ArgReader(const ArgList &args);
    // Parses the bytes itself; invalid bytes are an error before any read.
    explicit ArgReader(const QByteArray &bytes);
    ArgReader(const ArgReader &) = delete;
    ArgReader &operator=(const ArgReader &) = delete;

    bool hasError() const { return !m_errorText.isEmpty(); }
    QString errorText() const { return m_errorText; }
    bool hasNext() const;

    bool readBool();
    qint8 readInt8();
    qint16 readInt16();
    quint16 readUInt16();
    qint32 readInt32();
    quint32 readUInt32();
    qint64 readInt64();
    QVector<qint16> readInt16Vector();
    QVector<qint64> readInt64Vector();
    QByteArray readByteArray();
    QString readString();
    QSize readSize();

    QString toString() const;
    // The same text with the list's items shown as hiding says.
    QString toString(ArgList::Hiding hiding) const;

private:
    template<typename T, typename Getter>
    T read(Getter getter, const char *typeName, T defaultValue);

    // The list parsed by the reader itself (records are read by the
    // thousand, so it is not a heap object of its own); empty otherwise.
    ArgList m_ownedArgs;
    const ArgList *m_args;
    qint32 m_nextIndex = 0;
    QString m_errorText;
};
