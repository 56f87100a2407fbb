#pragma once

#include <QMap>
#include <QString>

// Numbers of the languages of every text table. 2, 4 and 7 are reserved:
// every table has an (empty) entry for them, so they fall back to English.
enum class TextLanguage : qint32 {
    German = 0,
    English = 1,
    French = 3,
    Russian = 5,
    Turkish = 6,
    ChineseSimplified = 8,
};

// One text in every language, keyed by the TextLanguage number.
using LocalizedTextMap = QMap<qint32, QString>;

// The language of every text the process shows. It starts as English and the
// server never changes it; tests may switch it to reach the other tables.
extern qint32 currentTextLanguage;

// Builds a table with an entry for every number from 0 to 8: the given texts,
// empty texts for the languages not given.
LocalizedTextMap
makeLocalizedTextMap(std::initializer_list<std::pair<TextLanguage, QString>> texts);

// The text of the current language, else the English one, else an empty text.
QString localizedText(const LocalizedTextMap &texts);

// Length texts with their "%1" (and "%2") placeholders still in place.
QString lengthRangeText();
QString minLengthText();
QString maxLengthText();
