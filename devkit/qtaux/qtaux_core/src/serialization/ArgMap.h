#pragma once

#include <QMap>

#include "ArgList.h"

// A map from a 16-bit key to a one-item ArgList, stored as an ArgList of
// (Int16 key, ByteArray value) pairs in ascending key order. Missing keys and
// keys of another item type read as the caller's default.
class ArgMap
{
public:
    ArgMap() = default;

    static bool fromByteArray(const QByteArray &blob, ArgMap *out);
    QByteArray toByteArray() const;

    bool contains(qint16 key) const { return m_values.contains(key); }
    qsizetype size() const { return m_values.size(); }

    bool value(qint16 key, bool defaultValue) const;
    qint8 value(qint16 key, qint8 defaultValue) const;
    qint32 value(qint16 key, qint32 defaultValue) const;
    qint64 value(qint16 key, qint64 defaultValue) const;
    QVector<qint64> value(qint16 key, const QVector<qint64> &defaultValue) const;
    QByteArray value(qint16 key, const QByteArray &defaultValue) const;
    QString value(qint16 key, const QString &defaultValue) const;
    QStringList value(qint16 key, const QStringList &defaultValue) const;

    void setValue(qint16 key, bool value);
    void setValue(qint16 key, qint8 value);
    void setValue(qint16 key, qint32 value);
    void setValue(qint16 key, qint64 value);
    void setValue(qint16 key, const QVector<qint64> &value);
    void setValue(qint16 key, const QByteArray &value);
    void setValue(qint16 key, const QString &value);
    void setValue(qint16 key, const QStringList &value);

private:
    QMap<qint16, ArgList> m_values;
};
