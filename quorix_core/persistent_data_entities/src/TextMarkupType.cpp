#include "TextMarkupType.h"

#include <QDebug>

TextMarkupType TextMarkupType::fromInt(int value)
{
    switch (value) {
    case TextPlain:
        return TextPlain;
    case TextHtml:
        return TextHtml;
    case TextMarkdown:
        return TextMarkdown;
    case TextCode:
        return TextCode;
    case TextLatex:
        return TextLatex;
    default:
        break;
    }
    qCritical() << "Unexpected value:" << value;
    return TextPlain;
}

QString TextMarkupType::name() const
{
    switch (m_value) {
    case TextPlain:
        return QStringLiteral("TextPlain");
    case TextHtml:
        return QStringLiteral("TextHtml");
    case TextMarkdown:
        return QStringLiteral("TextMarkdown");
    case TextCode:
        return QStringLiteral("TextCode");
    case TextLatex:
        return QStringLiteral("TextLatex");
    }
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    return QString::number(m_value);
}
