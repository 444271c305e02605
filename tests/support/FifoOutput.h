// A program's output given as a FIFO: makes the FIFO, runs the program with its path among
// the arguments and reads what it writes there while it runs, so the writer never blocks on a
// full pipe. Tests of outputs that are no regular file share it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ztest {

struct FifoRun {
    bool made = false; // the FIFO could be made and opened
    int exitCode = -1;
    QByteArray received; // what the program wrote into the FIFO
    QByteArray err;      // its standard error
};

inline FifoRun runIntoFifo(const QString &program, const QStringList &arguments,
                           const QString &fifo) {
    FifoRun run;
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
        return run;
    }
    // Opened before the program, without waiting for a writer: reads give nothing until one
    // comes.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) {
        return run;
    }
    run.made = true;
    const auto drain = [&] {
        char buffer[65536];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
            run.received.append(buffer, n);
        }
    };
    QProcess p;
    p.start(program, arguments);
    while (!p.waitForFinished(20)) {
        drain();
    }
    drain();
    ::close(reader);
    run.exitCode = p.exitCode();
    run.err = p.readAllStandardError();
    return run;
}

} // namespace ztest
