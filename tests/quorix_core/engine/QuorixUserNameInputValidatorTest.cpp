/*
 * Runs the same inputs through the engine-backed validator and the general one and compares the
 * results. Names that are free or break a general rule must get the general verdict unchanged; a
 * name found among the seeded users must be refused with its own message. The seed has to be
 * written before the first validation, as the taken names come from it.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "QuorixUserNameInputValidator.h"

using namespace engine_test;

namespace {

TEST(QuorixUserNameInputValidatorTest, AddsTheTakenNameToTheGeneralRules)
{
    EngineFixture fixture;
    seed::write(fixture.storage());
    const QuorixUserNameInputValidator validator(fixture.engine(), nullptr);
    const UserNameInputValidator general;

    struct Case
    {
        const char *name;
        QString input;
        // Empty: the general rules' own verdict, unchanged.
        QString takenMessage;
    };
    // "Alice" passes although "alice" is taken, so the lookup tells upper from lower case. The
    // lengths 128 and 129 lie on either side of the general limit.
    const Case cases[] = {
        {"empty", QString(), {}},
        {"129 characters", QString(129, QLatin1Char('x')), {}},
        {"a free 128-character name", QString(128, QLatin1Char('x')), {}},
        {"a space", QStringLiteral("new user"), {}},
        {"a character outside ASCII", QStringLiteral("d\u00e9sir\u00e9e"), {}},
        {"a free name", QStringLiteral("erin"), {}},
        {"a taken name in another case", QStringLiteral("Alice"), {}},
        {"a taken name", QStringLiteral("alice"),
         QStringLiteral("The \"alice\" username is already taken")},
        {"the name of a user in no room", QStringLiteral("dave"),
         QStringLiteral("The \"dave\" username is already taken")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const InputValidationResult result = validator.validate(c.input);
        if (c.takenMessage.isEmpty()) {
            EXPECT_EQ(result, general.validate(c.input));
        } else {
            // The general rules accept the name, so the refusal can only come from the lookup.
            EXPECT_TRUE(general.validate(c.input).isAcceptable());
            EXPECT_FALSE(result.isAcceptable());
            EXPECT_EQ(result.input(), c.input);
            EXPECT_EQ(result.message(), c.takenMessage);
            EXPECT_EQ(result.colour(), QStringLiteral("#ff0000"));
        }
    }
    // The loop only compares the two validators with each other; these lines pin the verdicts
    // themselves, so both being wrong in the same way would not pass.
    EXPECT_TRUE(validator.validate(QString(128, QLatin1Char('x'))).isAcceptable());
    EXPECT_FALSE(validator.validate(QStringLiteral("new user")).isAcceptable());
    EXPECT_EQ(validator.hintText(), general.hintText());
}

} // namespace
