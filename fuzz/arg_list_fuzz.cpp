// Parses arbitrary bytes as an argument list. An accepted list must give
// back exactly the same bytes, print within its debug-text budget, and read
// every item by index; nested lists handed out must be lists of their own.
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "serialization/ArgReader.h"

#include <cstdlib>

namespace {

// The budget, a note on what was left out, and a closing bracket for every
// list still open where the text stopped.
constexpr qsizetype kMaxDebugTextSize
    = 8 + ArgList::kDebugTextBudget + 100 + ArgList::kDebugTextBudget / 8 + 1;

void checkText(const ArgList &list)
{
    const QString text = list.toString();
    if (!text.startsWith(QLatin1String("ArgList[")) || !text.endsWith(QLatin1Char(']'))
        || text.size() > kMaxDebugTextSize) {
        std::abort();
    }
}

// A nested list reparses from its own bytes into an equal list, and changing
// it leaves the bytes it came from alone.
void checkNested(const ArgList &parent, const QByteArray &parentBytes, const ArgList &nested)
{
    ArgList reparsed;
    if (!ArgList::fromByteArray(nested.toByteArray(), &reparsed) || reparsed != nested
        || reparsed.count() != nested.count() || reparsed.toString() != nested.toString()) {
        std::abort();
    }
    ArgList changed = nested;
    changed.addBool(true);
    if (changed.count() != nested.count() + 1 || parent.toByteArray() != parentBytes) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ArgList list;
    if (ArgList::fromByteArray(bytes, &list)) {
        if (list.toByteArray() != bytes) {
            std::abort();
        }
        checkText(list);
        for (qint64 i = 0; i < list.count(); ++i) {
            ArgList nested;
            QByteArray value;
            QStringList strings;
            if (list.getArgList(i, &nested)) {
                checkNested(list, bytes, nested);
            }
            list.getByteArray(i, &value);
            list.getStringList(i, &strings);
        }
        // Down the first nested list of every level: views of views.
        ArgList level = list;
        for (int depth = 0; depth < 10000; ++depth) {
            qint64 i = 0;
            while (i < level.count() && level.typeAt(i) != ArgList::ValueType::ArgList) {
                ++i;
            }
            ArgList next;
            if (!level.getArgList(i, &next)) {
                break;
            }
            const QByteArray levelBytes = level.toByteArray();
            checkNested(level, levelBytes, next);
            checkText(next);
            level = next;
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
    if (reader.toString().size() > kMaxDebugTextSize + 200) {
        std::abort();
    }
    return 0;
}
