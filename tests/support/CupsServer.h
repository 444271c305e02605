// A throw-away CUPS scheduler for tests: its own configuration in a temporary folder, listening
// only on a local socket there, with one queue whose device is a file in the same folder. The
// queue's driver passes the PDF that Qt sends through unchanged, so the file holds exactly what
// the application printed. Clients reach the scheduler through CUPS_SERVER, which the test sets
// before anything opens a printer; the machine's own CUPS configuration is never read or
// written. The scheduler stops when the object goes, also when a test failed.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace ztest {

class CupsServer {
public:
    static constexpr const char *kQueue = "r206-arquivo";

    CupsServer() {
        if (!dir_.isValid()) {
            throw std::runtime_error("no temporary folder for the scheduler");
        }
        // The filters run as the scheduler's unprivileged user, which must reach them.
        ::chmod(dir_.path().toLocal8Bit().constData(), 0755);
        for (const char *sub : {"spool", "tmp", "cache", "state", "out", "bin/filter"}) {
            QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
        }
        ::chmod(path("out").toLocal8Bit().constData(), 0777);
        QFile::link(QStringLiteral("/usr/lib/cups/backend"), path("bin/backend"));
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), path("bin/daemon"));
        write("cupsd.conf", QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n"
                                           "</Location>\n")
                                .arg(socket()));
        write("cups-files.conf",
              QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/error_log\n"
                             "AccessLog %1/access_log\nPageLog %1/page_log\nServerBin %1/bin\n"
                             "DataDir /usr/share/cups\n")
                  .arg(dir_.path()));
        write("bin/filter/copypdf",
              QStringLiteral("#!/bin/sh\n# The job's PDF, unchanged.\n"
                             "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n"));
        ::chmod(path("bin/filter/copypdf").toLocal8Bit().constData(), 0755);
        write("file.ppd",
              QStringLiteral(
                  "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                  "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                  "*PCFileName: \"R206FILE.PPD\"\n*Manufacturer: \"Local\"\n"
                  "*Product: \"(File)\"\n*ModelName: \"PDF to file\"\n"
                  "*ShortNickName: \"PDF to file\"\n*NickName: \"PDF to file\"\n"
                  "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                  "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
                  "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 copypdf\"\n"
                  "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                  "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                  "*CloseUI: *PageSize\n*DefaultPageRegion: A4\n*DefaultImageableArea: A4\n"
                  "*ImageableArea A4/A4: \"0 0 595 842\"\n*DefaultPaperDimension: A4\n"
                  "*PaperDimension A4/A4: \"595 842\"\n"));

        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        scheduler_.start(QStringLiteral("/usr/sbin/cupsd"),
                         {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"),
                          QStringLiteral("-s"), path("cups-files.conf")});
        if (!scheduler_.waitForStarted(10000)) {
            throw std::runtime_error("cupsd did not start: " +
                                     scheduler_.errorString().toStdString());
        }
        for (int i = 0; i < 200 && !QFileInfo::exists(socket()); ++i) {
            QThread::msleep(50);
        }
        if (!QFileInfo::exists(socket())) {
            throw std::runtime_error("cupsd did not listen: " + log());
        }
        run("lpadmin", {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                        QStringLiteral("-v"), QStringLiteral("file:") + output(),
                        QStringLiteral("-P"), path("file.ppd")});
        run("lpadmin", {QStringLiteral("-d"), QString::fromLatin1(kQueue)});
    }

    ~CupsServer() {
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000)) {
            scheduler_.kill();
            scheduler_.waitForFinished(5000);
        }
    }

    CupsServer(const CupsServer &) = delete;
    CupsServer &operator=(const CupsServer &) = delete;

    // What CUPS_SERVER must hold for a client to reach this scheduler.
    QString socket() const { return path("cups.sock"); }
    // The file the queue writes each job to.
    QString output() const { return path("out/job.pdf"); }
    // The scheduler's error log, for failure messages.
    std::string log() const {
        QFile file(path("error_log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

private:
    QString path(const char *relative) const {
        return dir_.filePath(QString::fromLatin1(relative));
    }
    void write(const char *relative, const QString &text) const {
        QFile file(path(relative));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
            throw std::runtime_error("cannot write " + std::string(relative));
        }
    }
    void run(const char *program, const QStringList &arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QString::fromLatin1(program), arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            throw std::runtime_error(std::string(program) +
                                     " failed: " + p.readAll().toStdString() + log());
        }
    }

    QTemporaryDir dir_;
    QProcess scheduler_;
};

} // namespace ztest
