#include <gtest/gtest.h>

#include "LogCapture.h"
#include "misc/DirectoryWalker.h"
#include "misc/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(FileUtilTest, ReadAllOfMissingEmptyAndLargeFiles)
{
    QTemporaryDir dir;
    LogCapture log;
    QByteArray out("untouched");
    EXPECT_FALSE(FileUtil::readAll(dir.filePath("missing"), &out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(log.contains("File does not exist:"));
    // A directory exists but cannot be opened as a file.
    EXPECT_FALSE(FileUtil::readAll(dir.path(), &out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot open file: \"%1\" .").arg(dir.path())));

    ASSERT_TRUE(FileUtil::writeAll(dir.filePath("empty"), QByteArray()));
    EXPECT_TRUE(FileUtil::readAll(dir.filePath("empty"), &out));
    EXPECT_TRUE(out.isEmpty());

    QByteArray large(16384 * 3 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i) {
        large[i] = char(i * 7);
    }
    ASSERT_TRUE(FileUtil::writeAll(dir.filePath("large"), large));
    EXPECT_TRUE(FileUtil::readAll(dir.filePath("large"), &out));
    EXPECT_EQ(out, large);
}

TEST(FileUtilTest, WriteAllReplacesAtomicallyAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file.bin");
    ASSERT_TRUE(FileUtil::writeAll(path, "first version, longer"));
    ASSERT_TRUE(FileUtil::writeAll(path, "second"));
    QByteArray out;
    ASSERT_TRUE(FileUtil::readAll(path, &out));
    EXPECT_EQ(out, "second");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"file.bin"});

    LogCapture log;
    EXPECT_FALSE(FileUtil::writeAll(dir.filePath("no/such/dir/file"), "x"));
    EXPECT_TRUE(log.contains("Cannot write file:"));
}

TEST(DirectoryWalkerTest, DepthFirstEachDirectoryBeforeItsContents)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("a/b"));
    ASSERT_TRUE(FileUtil::writeAll(dir.filePath("a/b/f1"), "1"));
    ASSERT_TRUE(FileUtil::writeAll(dir.filePath("a/f2"), "2"));
    ASSERT_TRUE(root.mkpath("empty"));
    // A link back to the root must not make the walk endless.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("a/loop")));

    DirectoryWalker walker(dir.path());
    QStringList seen;
    for (QFileInfo info = walker.next(); !info.filePath().isEmpty(); info = walker.next()) {
        seen.append(root.relativeFilePath(info.filePath()));
        ASSERT_LT(seen.size(), 100);
    }
    EXPECT_EQ(seen.first(), ".");
    for (const char *entry : {"a", "a/b", "a/b/f1", "a/f2", "empty", "a/loop"}) {
        EXPECT_TRUE(seen.contains(entry)) << entry;
    }
    EXPECT_LT(seen.indexOf("a"), seen.indexOf("a/b"));
    EXPECT_LT(seen.indexOf("a/b"), seen.indexOf("a/b/f1"));
    EXPECT_EQ(seen.size(), 7); // the link is returned but not entered
    // Depth-first: everything below a directory follows it without a gap.
    for (const char *directory : {"a", "a/b", "empty"}) {
        SCOPED_TRACE(directory);
        const qsizetype at = seen.indexOf(directory);
        const QString prefix = QString(directory) + "/";
        qsizetype below = 0;
        while (at + 1 + below < seen.size() && seen.at(at + 1 + below).startsWith(prefix)) {
            ++below;
        }
        EXPECT_EQ(below, seen.filter(QRegularExpression("^" + prefix)).size());
    }

    DirectoryWalker emptyWalk(dir.filePath("empty"));
    EXPECT_EQ(emptyWalk.next().fileName(), "empty");
    EXPECT_TRUE(emptyWalk.next().filePath().isEmpty());
    emptyWalk.restart();
    EXPECT_EQ(emptyWalk.next().fileName(), "empty");

    DirectoryWalker missing(dir.filePath("nothing"));
    EXPECT_TRUE(missing.next().filePath().isEmpty());
    DirectoryWalker file(dir.filePath("a/f2"));
    EXPECT_EQ(file.next().fileName(), "f2");
    EXPECT_TRUE(file.next().filePath().isEmpty());
}

} // namespace
