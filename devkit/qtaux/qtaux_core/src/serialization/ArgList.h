#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// An ordered list of typed values kept in their encoded form: every item is
// a one-byte type tag followed by a little-endian payload, and the byte form
// of the list is simply the concatenation of its items.
class ArgList
{
public:
    class ValueType
    {
    public:
        enum Value : qint8 {
            Invalid = 0,
            Bool = 1,
            Int8 = 2,
            UInt8 = 3,
            Int16 = 4,
            UInt16 = 5,
            Int32 = 6,
            UInt32 = 7,
            Int64 = 8,
            UInt64 = 9,
            Float = 10,
            Double = 11,
            Int8Vector = 12,
            UInt8Vector = 13,
            Int16Vector = 14,
            UInt16Vector = 15,
            Int32Vector = 16,
            UInt32Vector = 17,
            Int64Vector = 18,
            UInt64Vector = 19,
            FloatVector = 20,
            DoubleVector = 21,
            ArgList = 22,
            BitArray = 23,
            ByteArray = 24,
            ByteArrayList = 25,
            String = 26,
            StringList = 27,
            Point = 28,
            PointF = 29,
            Size = 30,
            SizeF = 31,
            Line = 32,
            LineF = 33,
            Rect = 34,
            RectF = 35,
        };

        constexpr ValueType(Value value = Invalid)
            : m_value(value)
        { }
        static ValueType fromInt(int value);
        QString name() const;
        constexpr Value value() const { return m_value; }
        constexpr operator Value() const { return m_value; }

    private:
        Value m_value;
    };

    // The debug text shows at most this many characters of items, then how
    // many items and bytes it left out.
    static constexpr qsizetype kDebugTextBudget = 4096;
    // A longer string shows its first this many bytes and its length.
    static constexpr qint32 kDebugStringLength = 256;

    ArgList() = default;

    static bool fromByteArray(const QByteArray &bytes, ArgList *out);
    QByteArray toByteArray() const;
    // The number of items of bytes, nested lists checked too, or -1 when the
    // bytes are no list; nothing is kept.
    static qint64 countItems(const char *bytes, qint64 size);

    qint64 count() const { return m_offsets.size(); }
    bool isEmpty() const { return m_offsets.isEmpty(); }
    // The type tag of the item at the index; Invalid outside the list.
    ValueType typeAt(qint64 index) const;

    bool removeAt(qint64 index);
    bool removeLast();

    QString toString() const;
    // What a debug text shows of the items beyond their type and size.
    enum class Hiding {
        // Everything but the items at the given indexes.
        SecretIndexes,
        // Besides those, only items of fixed size: every string, byte array
        // and vector, at any depth, shows its type and size only. For a list
        // that carries a secret, whose place cannot be trusted in a list that
        // failed to read.
        VariableItems,
    };
    // The same text, with the items at the given indexes (passwords, keys,
    // tokens) shown only by their type and size.
    QString toString(const QList<qint64> &secretIndexes,
                     Hiding hiding = Hiding::SecretIndexes) const;

    // Room for bytes more of items, and for items more items, for a writer
    // that knows its size ahead.
    void reserve(qsizetype bytes, qsizetype items = 0);

    void addBool(bool value);
    void addInt8(qint8 value);
    void addInt16(qint16 value);
    void addUInt16(quint16 value);
    void addInt32(qint32 value);
    void addUInt32(quint32 value);
    void addInt64(qint64 value);
    void addDouble(double value);
    void addInt16Vector(const QVector<qint16> &value);
    void addInt64Vector(const QVector<qint64> &value);
    void addArgList(const ArgList &value);
    void addByteArray(const QByteArray &value);
    void addString(const QString &value);
    void addStringList(const QStringList &value);
    void addSize(const QSize &value);

    bool getBool(qint64 index, bool *value) const;
    bool getInt8(qint64 index, qint8 *value) const;
    bool getInt16(qint64 index, qint16 *value) const;
    bool getUInt16(qint64 index, quint16 *value) const;
    bool getInt32(qint64 index, qint32 *value) const;
    bool getUInt32(qint64 index, quint32 *value) const;
    bool getInt64(qint64 index, qint64 *value) const;
    bool getDouble(qint64 index, double *value) const;
    bool getInt16Vector(qint64 index, QVector<qint16> *value) const;
    bool getInt64Vector(qint64 index, QVector<qint64> *value) const;
    // The nested list shares this list's bytes when it is a large part of
    // them; either way it is a value of its own.
    bool getArgList(qint64 index, ArgList *value) const;
    bool getByteArray(qint64 index, QByteArray *value) const;
    bool getString(qint64 index, QString *value) const;
    bool getStringList(qint64 index, QStringList *value) const;
    bool getSize(qint64 index, QSize *value) const;

    bool operator==(const ArgList &other) const { return m_data == other.m_data; }
    bool operator!=(const ArgList &other) const { return m_data != other.m_data; }

    // Debug texts of numeric vectors: "Int64Vector(10)[0, 1, 2 .. 7, 8, 9]".
    static QString int8VectorToString(const QVector<qint8> &v);
    static QString uint8VectorToString(const QVector<quint8> &v);
    static QString int16VectorToString(const QVector<qint16> &v);
    static QString uint16VectorToString(const QVector<quint16> &v);
    static QString int32VectorToString(const QVector<qint32> &v);
    static QString uint32VectorToString(const QVector<quint32> &v);
    static QString int64VectorToString(const QVector<qint64> &v);
    static QString uint64VectorToString(const QVector<quint64> &v);
    static QString floatVectorToString(const QVector<float> &v);
    static QString doubleVectorToString(const QVector<double> &v);

private:
    // The payload of the item at index when it carries the given tag:
    // a pointer just past the tag byte, or null.
    const char *payload(qint64 index, ValueType::Value tag) const;
    qint64 itemEnd(qint64 index) const;
    void beginItem(ValueType::Value tag, qsizetype payloadSize);
    bool isView() const { return !m_owner.isNull(); }
    // Gives a view bytes of its own before it changes.
    void detach();

    QList<qint64> m_offsets;
    QByteArray m_data;
    // The buffer m_data points into when this list is a view of a nested
    // item (m_data then does not own its bytes); null otherwise.
    QByteArray m_owner;
};
