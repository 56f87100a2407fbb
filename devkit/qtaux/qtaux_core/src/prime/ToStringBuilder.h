#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// Builds the one-line debug text of a value: "ClassName[name=value, ...]", or
// "ClassName[Null]" when the first pair is m_isNull=true. Values are turned
// into text as they are added.
class ToStringBuilder
{
public:
    explicit ToStringBuilder(const QString &className);

    void add(const QString &name, const QString &value);
    void add(const QString &name, const char *value);
    void add(const QString &name, int value);
    void add(const QString &name, qint64 value);
    void add(const QString &name, double value);
    void add(const QString &name, bool value);
    void add(const QString &name, const QSize &value);
    void add(const QString &name, const QVector<qint16> &value);
    void add(const QString &name, const QVector<qint64> &value);
    // Secrets (passwords, hashes, keys, session ids, tokens, codes) are never
    // printed: only their length shows, under the label name + ".size()".
    void addSecret(const QString &name, const QByteArray &secret);
    void addSecret(const QString &name, const QString &secret);

    QString toString() const;

private:
    void append(const QString &name, const QString &valueText);

    QString m_className;
    QStringList m_items;
};
