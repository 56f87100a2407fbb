/*
 * Independent helpers for numbers: a weighted random choice, percent and address texts, parsing
 * and a list intersection test.
 */
#include "NumberUtil.h"

#include <QRandomGenerator>
#include <QSet>
#include <cmath>

bool randomChance(double probability)
{
    const double u = QRandomGenerator::global()->generateDouble();
    // Written as a negation so that NaN, for which each comparison is false, ends here too.
    if (!(probability > 0.0)) {
        return false;
    }
    // The draw is at least 0 and below 1, so a probability of 1 or more succeeds every time.
    return std::min(probability, 1.0) > u;
}

QString percentText(double part, double total)
{
    if (total == 0) {
        return QStringLiteral("00.00%");
    }
    // Counts hundredths of a percent: 1 of 3 gives 3333.33, plus 0.5 and cut to 3333, shown as
    // 33.33.
    double v = part / total * 10000;
    v = v >= 0 ? v + 0.5 : v - 0.5;
    const qint64 rounded = qint64(v);
    QString text = QString::number(double(rounded) / 100.0, 'g', 6);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        // The 'g' format drops trailing zeros, so they are put back: "50" becomes "50.00%" and
        // "12.5" becomes "12.50%".
        text += QStringLiteral(".00%");
    } else if (text.size() - dot - 1 == 1) {
        text += QStringLiteral("0%");
    } else {
        text += QLatin1Char('%');
    }
    return text;
}

bool toInt64(const QString &text, qint64 *out, int base)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    if (!ok) {
        return false;
    }
    *out = value;
    return true;
}

QString ipv4ToText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

bool containsAny(const QList<qint64> &values, const QList<qint64> &candidates)
{
    if (values.isEmpty() || candidates.isEmpty()) {
        return false;
    }
    // Up to 64 pairs are compared directly, which spares building a hash set.
    if (values.size() * candidates.size() <= 64) {
        for (qint64 v : values) {
            if (candidates.contains(v)) {
                return true;
            }
        }
        return false;
    }
    const QSet<qint64> set(candidates.cbegin(), candidates.cend());
    for (qint64 v : values) {
        if (set.contains(v)) {
            return true;
        }
    }
    return false;
}
