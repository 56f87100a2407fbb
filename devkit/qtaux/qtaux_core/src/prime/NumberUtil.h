#pragma once

#include <QList>
#include <QString>

// true with the given probability (limited to 0..1; NaN never).
bool randomChance(double probability);
// "33.33%": part of total in percent with two decimals; "00.00%" for a zero total.
QString percentText(double part, double total);
// The whole text as a signed 64-bit number in the base.
bool toInt64(const QString &text, qint64 *out, int base = 10);
// Dotted-decimal text of an IPv4 address, most significant byte first.
QString ipv4ToText(quint32 address);
// true when some value of the first list occurs in the second.
bool containsAny(const QList<qint64> &values, const QList<qint64> &candidates);
