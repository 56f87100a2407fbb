/*
 * Checks how a Permission turns into the text the client reads and when two of them compare equal,
 * on plain values with no engine involved.
 */
#include "Permission.h"

#include <gtest/gtest.h>

TEST(PermissionTest, TextAsTheClientReadsIt)
{
    struct Case
    {
        bool isGranted;
        QString reason;
        QString text;
    };
    // A reason shows only on a denial, and a closing dot is added only if the reason does not end
    // in one: "Ends with .x" gains a dot, "ends with a dot." keeps its own.
    const Case cases[] = {
        {true, QString(), "Permission granted."},
        {true, "ignored", "Permission granted."},
        {false, QString(), "Permission denied."},
        {false, "Admin rights required", "Permission denied: Admin rights required."},
        {false, "UserStatus must be active.", "Permission denied: UserStatus must be active."},
        {false, "ends with a dot.", "Permission denied: ends with a dot."},
        {false, "Ends with .x", "Permission denied: Ends with .x."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        EXPECT_EQ(Permission(c.isGranted, c.reason).toString(), c.text);
    }
}

TEST(PermissionTest, EqualityComparesFlagAndExactReason)
{
    EXPECT_EQ(Permission(false, "a"), Permission(false, "a"));
    EXPECT_NE(Permission(false, "a"), Permission(false, "A"));
    EXPECT_NE(Permission(false, "a"), Permission(true, "a"));
    EXPECT_NE(Permission(false, QString()), Permission(false, "x"));
    EXPECT_EQ(Permission(true, QString()), Permission::granted());
}
