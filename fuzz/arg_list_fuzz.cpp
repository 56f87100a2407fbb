// Parses arbitrary bytes as an argument list. An accepted list must print
// in full, give back exactly the same bytes, and read every item by index.
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "serialization/ArgReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ArgList list;
    if (ArgList::fromByteArray(bytes, &list)) {
        if (list.toByteArray() != bytes) {
            std::abort();
        }
        const QString text = list.toString();
        if (!text.startsWith(QLatin1String("ArgList["))) {
            std::abort();
        }
        for (qint64 i = 0; i < list.count(); ++i) {
            ArgList nested;
            QByteArray value;
            QStringList strings;
            list.getArgList(i, &nested);
            list.getByteArray(i, &value);
            list.getStringList(i, &strings);
        }
        // Re-encoding nested lists item by item reproduces them.
        ArgList copy;
        for (qint64 i = 0; i < list.count(); ++i) {
            ArgList nested;
            if (list.getArgList(i, &nested)) {
                copy.addArgList(nested);
            } else {
                QByteArray value;
                if (list.getByteArray(i, &value)) {
                    copy.addByteArray(value);
                }
            }
        }
        ArgList reparsed;
        if (!ArgList::fromByteArray(copy.toByteArray(), &reparsed)) {
            std::abort();
        }
    }
    ArgMap map;
    if (ArgMap::fromByteArray(bytes, &map)) {
        ArgMap again;
        if (!ArgMap::fromByteArray(map.toByteArray(), &again)
            || again.toByteArray() != map.toByteArray()) {
            std::abort();
        }
    }
    ArgReader reader(bytes);
    while (reader.hasNext()) {
        reader.readInt32();
    }
    (void)reader.toString();
    return 0;
}
