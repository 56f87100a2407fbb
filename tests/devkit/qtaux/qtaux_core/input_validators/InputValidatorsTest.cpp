#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/PasswordStrength.h"
#include "input_validators/TextLanguage.h"
#include "input_validators/UserNameInputValidator.h"

namespace {

// Switches the process language for one test and restores English after it.
class LanguageScope
{
public:
    explicit LanguageScope(qint32 language) { currentTextLanguage = language; }
    ~LanguageScope() { currentTextLanguage = static_cast<qint32>(TextLanguage::English); }
};

const QString kRed = QStringLiteral("#ff0000");

} // namespace

TEST(InputValidatorsTest, UserNameRules)
{
    struct Case
    {
        const char *name;
        QString input;
        bool acceptable;
        QString keptInput;
        QString message;
    };
    const QString longName(129, QLatin1Char('a'));
    const QString maxName(128, QLatin1Char('a'));
    // U+1F600 is two UTF-16 code units: 127 letters plus it make 129.
    const QString astral = QString(127, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {"empty", QString(), false, QString(), QStringLiteral("Must be min 1 character(s) long")},
        {"129 units", longName, false, longName,
         QStringLiteral("Must be max 128 character(s) long")},
        {"non-BMP counts 2", astral, false, astral,
         QStringLiteral("Must be max 128 character(s) long")},
        {"128 units", maxName, true, maxName, QString()},
        {"plain", QStringLiteral("john.doe@corp"), true, QStringLiteral("john.doe@corp"),
         QString()},
        {"all printable", QStringLiteral("!~09AZaz{|}"), true, QStringLiteral("!~09AZaz{|}"),
         QString()},
        {"two spaces", QStringLiteral("a b c"), false, QStringLiteral("abc"),
         QStringLiteral("Use ASCII printable characters only")},
        {"beyond ASCII", QStringLiteral("jürgenß"), false, QStringLiteral("jrgen"),
         QStringLiteral("Use ASCII printable characters only")},
        {"control and DEL", QStringLiteral("a\tb") + QChar(127), false, QStringLiteral("ab"),
         QStringLiteral("Use ASCII printable characters only")},
        {"only refused", QStringLiteral("   "), false, QString(),
         QStringLiteral("Use ASCII printable characters only")},
    };
    UserNameInputValidator validator;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const InputValidationResult result = validator.validate(c.input);
        EXPECT_EQ(result.isAcceptable(), c.acceptable);
        EXPECT_EQ(result.input(), c.keptInput);
        EXPECT_EQ(result.message(), c.message);
        EXPECT_EQ(result.colour(), kRed);
    }
}

TEST(InputValidatorsTest, PasswordRules)
{
    struct Case
    {
        const char *name;
        qint32 strengthCheck;
        QString input;
        bool acceptable;
        QString message;
        QString colour;
    };
    const QString tooLong(129, QLatin1Char('x'));
    const Case cases[] = {
        {"empty", 1, QString(), false, QStringLiteral("Must be min 1 character(s) long"), kRed},
        {"too long", 1, tooLong, false, QStringLiteral("Must be max 128 character(s) long"), kRed},
        {"space", 1, QStringLiteral("secret word"), false,
         QStringLiteral("Use Latin letters, numbers and special characters"), kRed},
        {"non-ASCII", 1, QStringLiteral("pässwort"), false,
         QStringLiteral("Use Latin letters, numbers and special characters"), kRed},
        {"very weak still acceptable", 1, QStringLiteral("a"), true,
         QStringLiteral("Strength: Very weak"), QStringLiteral("#ff8000")},
        {"weak", 1, QStringLiteral("!#$%&("), true, QStringLiteral("Strength: Weak"),
         QStringLiteral("#ffb000")},
        {"reasonable", 1, QStringLiteral("aB3$cD4%"), true, QStringLiteral("Strength: Reasonable"),
         QStringLiteral("#d8d800")},
        {"strong", 1, QStringLiteral("aB3$cD4%eF"), true, QStringLiteral("Strength: Strong"),
         QStringLiteral("#a8f000")},
        {"very strong", 1, QStringLiteral("aB3$cD4%eF5&"), true,
         QStringLiteral("Strength: Very strong"), QStringLiteral("#00e000")},
        {"check off: space passes", 0, QStringLiteral("secret word"), true, QString(), kRed},
        {"check off: non-ASCII passes", 0, QStringLiteral("пароль"), true, QString(), kRed},
        {"check off: still length", 0, QString(), false,
         QStringLiteral("Must be min 1 character(s) long"), kRed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PasswordInputValidator validator(c.strengthCheck);
        const InputValidationResult result = validator.validate(c.input);
        EXPECT_EQ(result.isAcceptable(), c.acceptable);
        EXPECT_EQ(result.input(), c.input);
        EXPECT_EQ(result.message(), c.message);
        EXPECT_EQ(result.colour(), c.colour);
    }
}

TEST(InputValidatorsTest, StrengthBands)
{
    struct Case
    {
        const char *name;
        QString password;
        double bits;
        PasswordStrength::Value level;
    };
    const double log26 = std::log2(26.0);
    const double log94 = std::log2(94.0);
    const Case cases[] = {
        {"empty", QString(), 0.0, PasswordStrength::VeryWeak},
        {"five punctuation", QStringLiteral("!#$%&"), 25.0, PasswordStrength::VeryWeak},
        {"six punctuation", QStringLiteral("!#$%&("), 30.0, PasswordStrength::Weak},
        {"one char repeated", QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaa"), log26,
         PasswordStrength::VeryWeak},
        {"pair of neighbours", QStringLiteral("abccdefgh"), 8 * log26, PasswordStrength::Weak},
        {"eight lower with a pair", QStringLiteral("abcdeffg"), 7 * log26, PasswordStrength::Weak},
        {"separated equals count", QStringLiteral("abab"), 4 * log26, PasswordStrength::VeryWeak},
        {"eight of all classes", QStringLiteral("aB3$cD4%"), 8 * log94,
         PasswordStrength::Reasonable},
        {"ten of all classes", QStringLiteral("aB3$cD4%eF"), 10 * log94, PasswordStrength::Strong},
        {"twelve of all classes", QStringLiteral("aB3$cD4%eF5&"), 12 * log94,
         PasswordStrength::VeryStrong},
        {"128 of all classes", QStringLiteral("aB3$").repeated(32), 128 * log94,
         PasswordStrength::VeryStrong},
        {"digits only", QStringLiteral("0123456789"), 10 * std::log2(10.0), PasswordStrength::Weak},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PasswordStrength::entropyBits(c.password), c.bits, 1e-9);
        EXPECT_EQ(PasswordStrength::fromPassword(c.password).value(), c.level);
    }
    // Exactly on the band edge: 6 × 5 bits must not round down to VeryWeak.
    EXPECT_GE(PasswordStrength::entropyBits(QStringLiteral("!#$%&(")), 30.0);
    // Characters of no class add nothing: the pool is empty.
    EXPECT_EQ(PasswordStrength::entropyBits(QStringLiteral("  ")),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(PasswordStrength::fromPassword(QStringLiteral("  ")).value(),
              PasswordStrength::VeryWeak);
}

TEST(InputValidatorsTest, StrengthNamesColoursAndFromInt)
{
    struct Case
    {
        qint32 value;
        const char *name;
        const char *displayName;
        const char *colour;
    };
    const Case cases[] = {
        {0, "Unacceptable", "Unacceptable", "#ff0000"},
        {1, "VeryWeak", "Very weak", "#ff8000"},
        {2, "Weak", "Weak", "#ffb000"},
        {3, "Reasonable", "Reasonable", "#d8d800"},
        {4, "Strong", "Strong", "#a8f000"},
        {5, "VeryStrong", "Very strong", "#00e000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PasswordStrength strength = PasswordStrength::fromInt(c.value);
        EXPECT_EQ(strength.value(), c.value);
        EXPECT_EQ(strength.name(), QLatin1String(c.name));
        EXPECT_EQ(strength.displayName(), QLatin1String(c.displayName));
        EXPECT_EQ(strength.colour(), QLatin1String(c.colour));
    }

    LogCapture log;
    EXPECT_EQ(PasswordStrength::fromInt(7).value(), PasswordStrength::Unacceptable);
    EXPECT_EQ(PasswordStrength::fromInt(-1).value(), PasswordStrength::Unacceptable);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 2);
    EXPECT_TRUE(
        log.messages(QtCriticalMsg).value(0).startsWith(QStringLiteral("Unexpected value: 7")));

    log.clear();
    const PasswordStrength outside(static_cast<PasswordStrength::Value>(9));
    EXPECT_EQ(outside.name(), QStringLiteral("9"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: 9")));
    EXPECT_EQ(outside.displayName(), QStringLiteral("9"));
    EXPECT_EQ(outside.colour(), QString());
}

TEST(InputValidatorsTest, HintTextsInEnglish)
{
    EXPECT_EQ(
        UserNameInputValidator().hintText(),
        QStringLiteral("Username must be unique, from 1 to 128 characters long and contain ASCII "
                       "printable characters only."));
    EXPECT_EQ(
        PasswordInputValidator(1).hintText(),
        QStringLiteral("Password must be from 1 to 128 characters long. It should be mix of upper "
                       "and lower case Latin letters, numbers and special characters."));
    EXPECT_EQ(AbstractInputValidator(1, 128).hintText(),
              QStringLiteral("The field must be from 1 to 128 characters long."));
    EXPECT_EQ(AbstractInputValidator(3, 20).validate(QStringLiteral("ab")).message(),
              QStringLiteral("Must be min 3 character(s) long"));
}

TEST(InputValidatorsTest, LengthTextsInEveryLanguage)
{
    struct Case
    {
        qint32 language;
        QString range;
        QString min;
        QString max;
    };
    const Case cases[] = {
        {0, QStringLiteral("Das Feld muss zwischen 2 und 9 Zeichen lang sein."),
         QStringLiteral("Muss mindestens 2 Zeichen lang sein"),
         QStringLiteral("Darf maximal 9 Zeichen lang sein")},
        {1, QStringLiteral("The field must be from 2 to 9 characters long."),
         QStringLiteral("Must be min 2 character(s) long"),
         QStringLiteral("Must be max 9 character(s) long")},
        {3,
         QStringLiteral("Le champ doit contenir entre 2 et 9 ") + QChar(0x200B) + QChar(0x200B)
             + QStringLiteral("caractères."),
         QStringLiteral("Doit comporter au moins 2 caractères"),
         QStringLiteral("Doit contenir au maximum 9 caractère(s)")},
        {5, QStringLiteral("Поле должно иметь длину от 2 до 9 символов."),
         QStringLiteral("Должно быть не менее 2 символов"),
         QStringLiteral("Должно быть не более 9 символов")},
        {6, QStringLiteral("Alan 2 ile 9 karakter uzunluğunda olmalıdır."),
         QStringLiteral("En az 2 karakter uzunluğunda olmalıdır"),
         QStringLiteral("En fazla 9 karakter uzunluğunda olmalıdır")},
        {8, QStringLiteral("该字段的长度必须为 2 到 9 个字符。"),
         QStringLiteral("长度必须至少为 2 个字符"), QStringLiteral("长度不得超过 9 个字符")},
        // Reserved numbers and numbers outside the table fall back to English.
        {2, QStringLiteral("The field must be from 2 to 9 characters long."),
         QStringLiteral("Must be min 2 character(s) long"),
         QStringLiteral("Must be max 9 character(s) long")},
        {7, QStringLiteral("The field must be from 2 to 9 characters long."),
         QStringLiteral("Must be min 2 character(s) long"),
         QStringLiteral("Must be max 9 character(s) long")},
        {42, QStringLiteral("The field must be from 2 to 9 characters long."),
         QStringLiteral("Must be min 2 character(s) long"),
         QStringLiteral("Must be max 9 character(s) long")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope scope(c.language);
        AbstractInputValidator validator(2, 9);
        EXPECT_EQ(validator.hintText(), c.range);
        EXPECT_EQ(validator.validate(QStringLiteral("a")).message(), c.min);
        EXPECT_EQ(validator.validate(QStringLiteral("0123456789")).message(), c.max);
    }
}

TEST(InputValidatorsTest, ValidatorTextsInEveryLanguage)
{
    struct Case
    {
        qint32 language;
        QString userHint;
        QString userRefusal;
        QString passwordHint;
        QString passwordRefusal;
        QString strengthMessage; // of "aB3$cD4%eF5&"
    };
    const QString englishUserHint = QStringLiteral(
        "Username must be unique, from 1 to 128 characters long and contain ASCII printable "
        "characters only.");
    const QString englishPasswordHint = QStringLiteral(
        "Password must be from 1 to 128 characters long. It should be mix of upper and lower case "
        "Latin letters, numbers and special characters.");
    const Case english {1,
                        englishUserHint,
                        QStringLiteral("Use ASCII printable characters only"),
                        englishPasswordHint,
                        QStringLiteral("Use Latin letters, numbers and special characters"),
                        QStringLiteral("Strength: Very strong")};
    const Case cases[] = {
        english,
        {5,
         QStringLiteral("Имя пользователя должно быть уникальным, длиной от 1 до 128 символов и "
                        "содержать только печатные символы ASCII."),
         QStringLiteral("Используйте только печатные символы ASCII"),
         QStringLiteral("Пароль должен быть длиной от 1 до 128 символов. Он должен состоять из "
                        "заглавных и строчных латинских букв, цифр и специальных символов."),
         QStringLiteral("Используйте латинские буквы, цифры и специальные символы"),
         QStringLiteral("Надежность: Очень сильный")},
        {6,
         QStringLiteral("Kullanıcı adı benzersiz olmalı, 1 ile 128 karakter uzunluğunda ve "
                        "yalnızca ASCII yazdırılabilir karakterler içermelidir."),
         QStringLiteral("Sadece ASCII yazdırılabilir karakterler kullanın"),
         QStringLiteral("Şifre 1 ile 128 karakter uzunluğunda olmalıdır. Büyük ve küçük Latin "
                        "harfleri, rakamlar ve özel karakterlerin karışımını içermelidir."),
         QStringLiteral("Latin harfleri, rakamlar ve özel karakterler kullanın"),
         QStringLiteral("Dayanıklılık: Çok güçlü")},
        // German, French and Chinese have no texts of their own here.
        {0, english.userHint, english.userRefusal, english.passwordHint, english.passwordRefusal,
         english.strengthMessage},
        {3, english.userHint, english.userRefusal, english.passwordHint, english.passwordRefusal,
         english.strengthMessage},
        {8, english.userHint, english.userRefusal, english.passwordHint, english.passwordRefusal,
         english.strengthMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope scope(c.language);
        UserNameInputValidator userName;
        PasswordInputValidator password(1);
        EXPECT_EQ(userName.hintText(), c.userHint);
        EXPECT_EQ(userName.validate(QStringLiteral("a b")).message(), c.userRefusal);
        EXPECT_EQ(password.hintText(), c.passwordHint);
        EXPECT_EQ(password.validate(QStringLiteral("a b")).message(), c.passwordRefusal);
        EXPECT_EQ(password.validate(QStringLiteral("aB3$cD4%eF5&")).message(), c.strengthMessage);
    }
}

TEST(InputValidatorsTest, StrengthDisplayNamesInRussianAndTurkish)
{
    const char16_t *russian[]
        = {u"Неприемлемый", u"Очень слабый", u"Слабый", u"Средний", u"Сильный", u"Очень сильный"};
    const char16_t *turkish[]
        = {u"Kabul edilemez", u"Çok zayıf", u"Zayıf", u"Makul", u"Güçlü", u"Çok güçlü"};
    for (qint32 level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        {
            LanguageScope scope(5);
            EXPECT_EQ(PasswordStrength::fromInt(level).displayName(),
                      QString::fromUtf16(russian[level]));
        }
        {
            LanguageScope scope(6);
            EXPECT_EQ(PasswordStrength::fromInt(level).displayName(),
                      QString::fromUtf16(turkish[level]));
        }
    }
}
