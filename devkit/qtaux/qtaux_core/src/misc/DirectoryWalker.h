#pragma once

#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringList>

// Walks a directory tree depth-first, each directory before its contents.
// Every directory is entered once, so links that lead back up end the walk
// instead of looping.
class DirectoryWalker
{
public:
    explicit DirectoryWalker(const QString &rootPath);

    void restart();
    // The next entry; an empty QFileInfo (no path) when the walk is over.
    QFileInfo next();

private:
    QStringList m_rootPaths;
    QList<QFileInfoList> m_stack;
    QSet<QString> m_visitedDirectories;
};
