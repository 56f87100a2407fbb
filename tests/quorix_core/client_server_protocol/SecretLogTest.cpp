#include <gtest/gtest.h>

#include <QtEndian>

#include <memory>

#include "LogCapture.h"
#include "MessageChecks.h"
#include "NetworkMessage.h"
#include "impl/MessageCodec.h"
#include "impl/MessageRegistry.h"

using namespace client_server_protocol;

// A payload that fails to read is logged with its items; in a class that
// carries a secret no layout of a secret, however it is placed, may reach
// the log.
namespace {

const QString kMarker = QStringLiteral("Mk7-SECRETz");

QByteArray markerBytes()
{
    return kMarker.toUtf8();
}

// The forms in which a debug text could show the marker: as text, as hex
// and as the signed numbers a byte vector prints.
QStringList markerForms()
{
    const QByteArray bytes = markerBytes();
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.append(QString::number(qint8(bytes.at(i))));
    }
    return {kMarker, QString::fromLatin1(bytes.toHex()), numbers.join(QLatin1String(", ")),
            kMarker.mid(2, 6)};
}

// Tags of the items a marked list is built from.
enum : char {
    kInt8VectorTag = 12,
    kUInt8VectorTag = 13,
    kByteArrayTag = 24,
    kStringTag = 26,
};

// A copy of args in which every string and byte array, in nested lists and
// in byte arrays holding a list too, is the marker.
ArgList marked(const ArgList &args, int depth = 0)
{
    ArgList out;
    for (qint64 i = 0; i < args.count(); ++i) {
        using Tag = ArgList::ValueType::Value;
        switch (args.typeAt(i).value()) {
        case Tag::Bool: {
            bool v = false;
            args.getBool(i, &v);
            out.addBool(v);
            break;
        }
        case Tag::Int8: {
            qint8 v = 0;
            args.getInt8(i, &v);
            out.addInt8(v);
            break;
        }
        case Tag::Int16: {
            qint16 v = 0;
            args.getInt16(i, &v);
            out.addInt16(v);
            break;
        }
        case Tag::UInt16: {
            quint16 v = 0;
            args.getUInt16(i, &v);
            out.addUInt16(v);
            break;
        }
        case Tag::Int32: {
            qint32 v = 0;
            args.getInt32(i, &v);
            out.addInt32(v);
            break;
        }
        case Tag::UInt32: {
            quint32 v = 0;
            args.getUInt32(i, &v);
            out.addUInt32(v);
            break;
        }
        case Tag::Int64: {
            qint64 v = 0;
            args.getInt64(i, &v);
            out.addInt64(v);
            break;
        }
        case Tag::Double: {
            double v = 0;
            args.getDouble(i, &v);
            out.addDouble(v);
            break;
        }
        case Tag::Int16Vector: {
            QVector<qint16> v;
            args.getInt16Vector(i, &v);
            out.addInt16Vector(v);
            break;
        }
        case Tag::Int64Vector: {
            QVector<qint64> v;
            args.getInt64Vector(i, &v);
            out.addInt64Vector(v);
            break;
        }
        case Tag::Size: {
            QSize v;
            args.getSize(i, &v);
            out.addSize(v);
            break;
        }
        case Tag::ArgList: {
            ArgList v;
            args.getArgList(i, &v);
            out.addArgList(marked(v, depth + 1));
            break;
        }
        case Tag::ByteArray: {
            QByteArray v;
            args.getByteArray(i, &v);
            ArgList inner;
            if (depth < 4 && !v.isEmpty() && ArgList::fromByteArray(v, &inner)) {
                out.addByteArray(marked(inner, depth + 1).toByteArray());
            } else {
                out.addByteArray(markerBytes());
            }
            break;
        }
        case Tag::String:
            out.addString(kMarker);
            break;
        case Tag::StringList:
            out.addStringList({kMarker, kMarker});
            break;
        default:
            ADD_FAILURE() << "no copy for tag " << args.typeAt(i).name().toStdString();
        }
    }
    return out;
}

// The encoded items of a list, one by one.
QList<QByteArray> itemBytes(const ArgList &args)
{
    QList<QByteArray> items;
    ArgList rest = args;
    while (!rest.isEmpty()) {
        ArgList tail = rest;
        tail.removeLast();
        const QByteArray all = rest.toByteArray();
        items.prepend(all.mid(tail.toByteArray().size()));
        rest = tail;
    }
    return items;
}

QByteArray joined(const QList<QByteArray> &items)
{
    QByteArray bytes;
    for (const QByteArray &item : items) {
        bytes += item;
    }
    return bytes;
}

QByteArray nestedItem(const QByteArray &listBytes)
{
    QByteArray item(1, char(ArgList::ValueType::Value::ArgList));
    const qint32 size = qToLittleEndian(qint32(listBytes.size()));
    item += QByteArray(reinterpret_cast<const char *>(&size), 4);
    return item + listBytes;
}

struct Layout
{
    QString name;
    QByteArray payload;
    // Whether the class cannot read it, so that it must log its list.
    bool mustFail;
};

// Secrets displaced in every way a faulty or hostile client may send them:
// an item missing (the request id too) or added in front, the list cut,
// the list nested, a secret's tag changed to one of the same form.
QList<Layout> layoutsOf(const ArgList &markedArgs)
{
    const QList<QByteArray> items = itemBytes(markedArgs);
    const qsizetype n = items.size();
    QList<Layout> layouts;
    QByteArray int32Item(1, char(6));
    int32Item += QByteArray(4, '\0');
    layouts.append({QStringLiteral("extra leading Int32"), int32Item + joined(items), true});
    layouts.append(
        {QStringLiteral("extra leading String"),
         QByteArray(1, kStringTag) + QByteArray::fromHex("01000000") + "x" + joined(items), false});
    for (qsizetype k = 0; k < n; ++k) {
        QList<QByteArray> without = items;
        without.removeAt(k);
        layouts.append({QStringLiteral("without item %1").arg(k), joined(without), false});
        layouts.append(
            {QStringLiteral("cut after %1 items").arg(k), joined(items.mid(0, k)), false});
        QList<QByteArray> nestedTail = items.mid(0, k);
        nestedTail.append(nestedItem(joined(items.mid(k))));
        layouts.append({QStringLiteral("nested from item %1").arg(k), joined(nestedTail), false});
        const char tag = items.at(k).at(0);
        if (tag == kStringTag || tag == kByteArrayTag) {
            for (const char retag : {kStringTag, kByteArrayTag, kInt8VectorTag, kUInt8VectorTag}) {
                if (retag == tag) {
                    continue;
                }
                QList<QByteArray> retagged = items;
                retagged[k][0] = retag;
                layouts.append({QStringLiteral("item %1 retagged %2").arg(k).arg(int(retag)),
                                joined(retagged), false});
            }
        }
    }
    layouts.append({QStringLiteral("whole list nested"), nestedItem(joined(items)), true});
    layouts.append({QStringLiteral("nested twice after an Int32"),
                    int32Item + nestedItem(nestedItem(joined(items))), true});
    return layouts;
}

template<typename X>
constexpr bool carriesSecret()
{
    if constexpr (message_checks::isReadable<X> && requires { X::fields(); }) {
        return client_server_protocol_impl::MessageCodec<X>::carriesSecret();
    } else {
        return false;
    }
}

template<typename X>
void checkSecretClass(const char *className, int *classes)
{
    if constexpr (carriesSecret<X>()) {
        ++*classes;
        SCOPED_TRACE(className);
        const ArgList sampleArgs = client_server_protocol_impl::MessageCodec<X>::sample().toArgs();
        const ArgList markedArgs = marked(sampleArgs);
        ASSERT_TRUE(markedArgs.toByteArray().contains(markerBytes()))
            << "the sample holds no text to mark";
        const QStringList forms = markerForms();
        int failedReads = 0;
        for (const Layout &layout : layoutsOf(markedArgs)) {
            SCOPED_TRACE(layout.name.toStdString());
            QByteArray frame(2, '\0');
            qToLittleEndian<qint16>(X::kType, frame.data());
            frame += layout.payload;
            LogCapture log;
            std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(frame));
            const QStringList lines = log.messages();
            const bool wrongArgs = !lines.filter(QStringLiteral("Wrong args:")).isEmpty();
            failedReads += wrongArgs ? 1 : 0;
            if (layout.mustFail) {
                EXPECT_TRUE(wrongArgs) << lines.join('\n').toStdString();
            }
            for (const QString &line : lines) {
                for (const QString &form : forms) {
                    EXPECT_FALSE(line.contains(form)) << line.toStdString();
                }
            }
        }
        EXPECT_GT(failedReads, 3);
    }
}

TEST(SecretLogTest, NoDisplacedSecretReachesTheLog)
{
    int classes = 0;
#define CHECK_SECRET_CLASS(Class, ErrorResponseClass) checkSecretClass<Class>(#Class, &classes);
    QUORIX_MESSAGE_CLASSES(CHECK_SECRET_CLASS)
#undef CHECK_SECRET_CLASS
    // Passwords, session ids, keys, tokens, codes and the option records
    // holding passwords.
    EXPECT_GE(classes, 22);
}

// The rest of the text stays: numbers show their values, and a hidden item
// its type and payload size.
TEST(SecretLogTest, HiddenItemsKeepTypeAndSize)
{
    ArgList inner;
    inner.addString(kMarker);
    inner.addInt64(42);
    ArgList args;
    args.addInt32(7);
    args.addByteArray(markerBytes());
    args.addArgList(inner);
    args.addInt64Vector({1, 2});
    args.addBool(true);
    EXPECT_EQ(args.toString({}, ArgList::Hiding::VariableItems),
              QStringLiteral("ArgList[Int32:7, ByteArray[hidden:15], ArgList[String[hidden:15], "
                             "Int64:42], Int64Vector[hidden:20], Bool:true]"));
    // Other classes keep showing their texts.
    EXPECT_TRUE(args.toString({}).contains(kMarker));
}

} // namespace
