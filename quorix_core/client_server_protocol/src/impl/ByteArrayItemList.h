#pragma once

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <utility>

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

// The list form the entity serializers share: an ArgList with one ByteArray
// item per element, each holding the element's own bytes. The readers take
// the caller's logger, so that their lines name the serializer that read.
class ByteArrayItemList
{
public:
    ByteArrayItemList() = delete;

    // A count read off the wire is believed only as far as the bytes can pay
    // for it: five bytes of an empty item would otherwise buy a whole null
    // entity of several hundred bytes.
    static constexpr qint64 kHeapFactor = 16;
    static constexpr qint64 kHeapAllowance = 64 * 1024;

    // The same text as ArgReader's, for the readers that parse first to
    // learn the item count.
    static QString notAnArgListText();

    // Whether count elements of elementSize bytes stay within the heap a list
    // of byteCount bytes may take; logs through log when they do not.
    static bool fitsHeapBound(qint64 count, qint64 elementSize, qint64 byteCount,
                              const QMessageLogger &log);

    // One element in the form the lists hold: an empty array is the null
    // element, anything else an ArgList of its fields. readFields reads the
    // fields off the reader and returns the step that builds the element;
    // that step runs only once every field has been read, so conversions
    // that log do so after, and never instead of, a failed read.
    template<typename Element, typename ReadFields>
    static bool readItem(const QByteArray &bytes, Element *out, ReadFields readFields,
                         const QMessageLogger &log)
    {
        return readItemLogged(bytes, out, readFields, &log);
    }

    // As readItem, for the forms whose failures go unlogged.
    template<typename Element, typename ReadFields>
    static bool readItemQuietly(const QByteArray &bytes, Element *out, ReadFields readFields)
    {
        return readItemLogged(bytes, out, readFields, nullptr);
    }

    // The null element is written as an empty array; writeFields adds the
    // fields of any other.
    template<typename Element, typename WriteFields>
    static QByteArray writeItem(const Element &element, WriteFields writeFields)
    {
        if (element.isNull()) {
            return QByteArray();
        }
        ArgList args;
        writeFields(element, &args);
        return args.toByteArray();
    }

    // Fills out only on success; an empty array is an empty list. The element
    // reader logs its own failures.
    template<typename List, typename ReadElement>
    static bool read(const QByteArray &bytes, List *out, ReadElement readElement,
                     const QMessageLogger &log)
    {
        return readLogged(bytes, out, readElement, &log, log);
    }

    // As read, but only a count beyond the heap bound is logged.
    template<typename List, typename ReadElement>
    static bool readQuietly(const QByteArray &bytes, List *out, ReadElement readElement,
                            const QMessageLogger &boundLog)
    {
        return readLogged(bytes, out, readElement, nullptr, boundLog);
    }

    template<typename List, typename WriteElement>
    static QByteArray write(const List &list, WriteElement writeElement)
    {
        ArgList args;
        for (const auto &element : list) {
            args.addByteArray(writeElement(element));
        }
        return args.toByteArray();
    }

private:
    template<typename Element, typename ReadFields>
    static bool readItemLogged(const QByteArray &bytes, Element *out, ReadFields readFields,
                               const QMessageLogger *log)
    {
        if (bytes.isEmpty()) {
            *out = Element();
            return true;
        }
        ArgReader reader(bytes);
        auto build = readFields(reader);
        if (reader.hasError()) {
            if (log) {
                log->critical() << reader.errorText();
            }
            return false;
        }
        *out = build();
        return true;
    }

    template<typename List, typename ReadElement>
    static bool readLogged(const QByteArray &bytes, List *out, ReadElement readElement,
                           const QMessageLogger *log, const QMessageLogger &boundLog)
    {
        using Element = typename List::value_type;
        ArgList args;
        if (!ArgList::fromByteArray(bytes, &args)) {
            if (log) {
                log->critical() << notAnArgListText();
            }
            return false;
        }
        if (!fitsHeapBound(args.count(), qint64(sizeof(Element)), bytes.size(), boundLog)) {
            return false;
        }
        List list;
        list.reserve(args.count());
        ArgReader reader(args);
        while (reader.hasNext()) {
            const QByteArray item = reader.readByteArray();
            if (reader.hasError()) {
                if (log) {
                    log->critical() << reader.errorText();
                }
                return false;
            }
            Element element;
            if (!readElement(item, &element)) {
                return false;
            }
            list.append(std::move(element));
        }
        *out = std::move(list);
        return true;
    }
};

} // namespace client_server_protocol_impl

// The logger of the function it is written in, for the readers above.
#define CLIENT_SERVER_PROTOCOL_LOGGER \
    QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC)
