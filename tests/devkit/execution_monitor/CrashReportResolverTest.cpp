// The fresh process that finishes a crash report must name each frame as the
// crashed process itself would have, rewrite nothing it cannot vouch for,
// and leave the report untouched when it does not hold the frames given.

#include "impl/CrashReportResolver.h"
#include "impl/StackFrame.h"
#include "impl/StackWalkerImplLinux.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdio>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

using namespace execution_monitor_impl;

namespace {

// A frame as resolve() hands it over: the address together with the load bias and path of its
// module, which a fresh process with its own memory layout could not work out from the address.
// Outside every module, inModule stays false and the other two keep their defaults.
struct Frame
{
    quintptr address = 0;
    bool inModule = false;
    quintptr bias = 0;
    QByteArray path;
};

// As the fault handler takes a frame at an exact address.
Frame frameAt(quintptr address)
{
    Frame frame;
    frame.address = address;
    struct dl_find_object object = {};
    // _dl_find_object returns 0 when a loaded object covers the address. For 0x10 it finds none,
    // and the frame keeps inModule false.
    if (_dl_find_object(reinterpret_cast<void *>(address), &object) == 0) {
        frame.inModule = true;
        frame.bias = quintptr(object.dlfo_link_map->l_addr);
        // glibc leaves l_name empty for the main program, so a frame there has inModule set and an
        // empty path.
        frame.path = QByteArray(object.dlfo_link_map->l_name);
    }
    return frame;
}

template<typename Function>
Frame frameOf(Function *function)
{
    return frameAt(reinterpret_cast<quintptr>(function));
}

// The unresolved text of an address. The returned length sets the size of the array, so nothing
// here depends on a terminating zero.
QByteArray bareText(quintptr address)
{
    char bare[StackFrame::kMaxBareAddressSize];
    return QByteArray(bare, qsizetype(StackFrame::writeBareAddress(address, bare)));
}

// What this process, which the frames belong to, makes of them.
QByteArray resolvedHere(const QList<Frame> &frames)
{
    QStringList texts;
    for (const Frame &frame : frames) {
        StackFrame resolved;
        resolved.m_address = frame.address;
        // A frame outside every module is not looked up. It keeps its address alone, and
        // toString() then gives the bare form.
        if (frame.inModule)
            resolved = StackWalkerImplLinux::resolveFrame(frame.address, frame.address);
        texts.append(resolved.toString());
    }
    return texts.join(QLatin1Char('\n')).toUtf8();
}

// The thread in this head is itself named "Call stack:", so the words occur twice. The raw frames
// can be placed reliably by the byte offset kHead.size(), which resolve() passes, and not by
// looking for the first heading.
const QByteArray kHead = "Please, send this crash report to application manufacturer.\r\n\r\n"
                         "Timestamp: Tue Mar 4 09:05:01 2025\r\nApplication: A\r\nVersion: 1\r\n"
                         "Platform: P\r\n\r\nUnable to continue because of a hardware or system "
                         "error:\n\n\"D\"\n\nThread: Call stack:\n\n\nCall stack:\n";
const QByteArray kTail = "\n\nSorry, but this error is unrecoverable, application will be closed.";

class CrashReportResolverTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Writes a report whose call stack is still bare addresses and sets m_rawSize to the length of
    // that part. The path is the same on each call, so a second report replaces the first. The
    // file is closed on return, before a resolver opens it.
    QString writeReport(const QList<Frame> &frames)
    {
        QByteArray raw;
        // The line break goes between frames, not after the last. Addresses 0x10 and 0x20 give
        // "0x00000010()", a break and "0x00000020()", so m_rawSize is 12 + 1 + 12 = 25.
        for (const Frame &frame : frames)
            raw += (raw.isEmpty() ? "" : "\n") + bareText(frame.address);
        m_rawSize = raw.size();
        const QString path = m_dir.path() + QStringLiteral("/crash-04-03-2025-09-05-01.log");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kHead + raw + kTail);
        return path;
    }

    // The exit status of the fresh process; -1 when it did not end normally.
    int resolve(const QString &path, const QList<Frame> &frames, qint64 rawSize)
    {
        // The test program is started again with the marker first. Six fixed arguments are
        // followed by four for each frame, so four frames make 6 + 16 = 22.
        QStringList arguments {QString::fromLatin1(CrashReportResolver::kMarker),
                               QString::number(QCoreApplication::applicationPid()),
                               path,
                               QString::number(kHead.size()),
                               QString::number(rawSize),
                               QString::number(frames.size())};
        for (const Frame &frame : frames) {
            // Numbers go in hexadecimal without a prefix. A dash stands for a missing module,
            // because a bias of 0 is a valid value: address 0x10 outside every module is sent as
            // "10", "10", "-" and an empty path.
            arguments << QString::number(frame.address, 16) << QString::number(frame.address, 16)
                      << (frame.inModule ? QString::number(frame.bias, 16) : QStringLiteral("-"))
                      << QString::fromUtf8(frame.path);
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QCoreApplication::applicationFilePath(), arguments);
        // This also fails when the process could not be started. After the kill, the second wait
        // collects the process before QProcess is destroyed.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A file that cannot be opened reads as empty, which cannot equal an expected report, since
    // each of those begins with kHead.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    // Set by writeReport(), which therefore has to run before the value is passed to resolve().
    qint64 m_rawSize = 0;
};

// Kept out of line so that the main program holds a real function at an address of its own.
Q_NEVER_INLINE void functionOfTheMainProgram()
{
    std::puts("");
}

} // namespace

TEST_F(CrashReportResolverTest, FreshProcessNamesTheFramesAsTheCrashedOneWould)
{
    const QList<Frame> frames = {
        frameOf(&getpid),
        frameOf(&qVersion),
        frameOf(&functionOfTheMainProgram),
        // Outside every module.
        frameAt(0x10),
    };
    // The main program's frame must come without a path, or the test would no longer cover a
    // module that the fresh process has to find by other means.
    ASSERT_FALSE(frames[2].inModule && !frames[2].path.isEmpty());
    const QString path = writeReport(frames);
    const QByteArray expected = resolvedHere(frames);
    // The C library names the function by an alias of its own.
    EXPECT_TRUE(expected.startsWith("libc.so.6 - ")) << expected.constData();
    // Matching across the line breaks also fixes the order: the Qt frame must directly follow the
    // C library's.
    EXPECT_TRUE(expected.contains("getpid\nlibQt6Core.so.6 - qVersion\n")) << expected.constData();

    ASSERT_EQ(resolve(path, frames, m_rawSize), 0);
    // The resolved text differs in length from the raw one, so this also shows that head and tail
    // survive byte for byte around it.
    EXPECT_EQ(read(path), kHead + expected + kTail);
    // Rewritten in one step: nothing of the work is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(CrashReportResolverTest, ReportWithOtherFramesStaysAsItIs)
{
    const QList<Frame> frames = {frameOf(&getpid), frameOf(&qVersion)};
    const QString path = writeReport(frames);
    const QByteArray before = read(path);

    // Two mismatches, each refused with a failure status. An address one higher no longer gives
    // the text stored in the report, and a size one too large reaches into the first byte of
    // kTail.
    QList<Frame> others = frames;
    others[1].address += 1;
    EXPECT_NE(resolve(path, others, m_rawSize), 0);
    EXPECT_NE(resolve(path, frames, m_rawSize + 1), 0);
    EXPECT_EQ(read(path), before);
}

TEST_F(CrashReportResolverTest, ModuleReplacedOnDiskSinceKeepsOnlyItsName)
{
    // A module loaded after start, which the fresh process loads itself.
    const QString probe = m_dir.path() + QStringLiteral("/libprobe.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), probe));
    void *handle = dlopen(QFile::encodeName(probe).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const Frame frame = frameAt(quintptr(dlsym(handle, "zlibVersion")));
    // The loader records the path given to dlopen(), and that is the path the fresh process will
    // open.
    ASSERT_EQ(frame.path, QFile::encodeName(probe));
    const QString path = writeReport({frame});

    ASSERT_EQ(resolve(path, {frame}, m_rawSize), 0);
    EXPECT_EQ(read(path), kHead + "libprobe.so - zlibVersion" + kTail);

    // An upgrade puts other code at the same path; its symbols would name
    // the wrong functions.
    const QString replacement = m_dir.path() + QStringLiteral("/replacement");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libbz2.so.1.0"), replacement));
    // The rename gives the path a new file while the mapped one lives on, so the handle stays
    // valid. Writing into the mapped file instead could change the code under this process.
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(),
                          QFile::encodeName(probe).constData()),
              0);
    // Address, bias and path are the same as in the first report; what differs is the file now
    // found at the path. The module name can still be taken from the path, but the function falls
    // back to the bare address.
    const QString second = writeReport({frame});
    ASSERT_EQ(resolve(second, {frame}, m_rawSize), 0);
    EXPECT_EQ(read(second), kHead + "libprobe.so - " + bareText(frame.address) + kTail);
    dlclose(handle);
}
