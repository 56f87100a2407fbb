#include "DirectoryWalker.h"

#include <QDir>

DirectoryWalker::DirectoryWalker(const QString &rootPath)
    : m_rootPaths {rootPath}
{
    restart();
}

void DirectoryWalker::restart()
{
    m_stack.clear();
    m_visitedDirectories.clear();
    QFileInfoList roots;
    for (const QString &path : m_rootPaths) {
        roots.append(QFileInfo(path));
    }
    m_stack.append(roots);
}

QFileInfo DirectoryWalker::next()
{
    while (!m_stack.isEmpty()) {
        QFileInfoList &top = m_stack.last();
        if (top.isEmpty()) {
            m_stack.removeLast();
            continue;
        }
        const QFileInfo entry = top.takeFirst();
        if (!entry.exists()) {
            continue;
        }
        if (entry.isDir()) {
            const QString canonical = entry.canonicalFilePath();
            if (!m_visitedDirectories.contains(canonical)) {
                m_visitedDirectories.insert(canonical);
                m_stack.append(
                    QDir(entry.filePath())
                        .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted));
            }
        }
        return entry;
    }
    return QFileInfo();
}
