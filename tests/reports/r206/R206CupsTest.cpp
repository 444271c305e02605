// Imprime against a real print queue: a scheduler of the test's own, whose default queue writes
// each job to a file. The R206 form prints through Qt's print support without its dialog, and
// what the queue wrote reads back as the same text on as many pages as r206-print's PDF.
#include "R206Fixture.h"
#include "controls/TNumEdit.h"
#include "platform/ui/Application.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"
#include "support/CupsServer.h"
#include "support/QtPrinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Every page's text as pdftotext reads it, pages parted by form feeds.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class R206CupsTest : public r206test::R206Fixture {
protected:
    void SetUp() override {
        cups.emplace();
        // Read when a printer is first looked up, which comes after this.
        qputenv("CUPS_SERVER", cups->socket().toLocal8Bit());
        R206Fixture::SetUp();
    }
    void TearDown() override {
        R206Fixture::TearDown();
        qunsetenv("CUPS_SERVER");
        cups.reset();
    }

    std::optional<ztest::CupsServer> cups;
};

TEST_F(R206CupsTest, ImprimeWritesThroughTheQueueWhatR206PrintWrites) {
    QStringList errors;
    zui::Application::instance()->setOnException(
        [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    host->exec("begin ZELTA.PKG_ZELTA.SET_EMPRESA(1); end;");
    auto *form =
        new TF_RRelatorioEmbarqueRastreabilidade_v2(zui::Application::instance()->window());
    form->show();
    form->edRomaneio->setValue(1001);
    form->RB_Relatorio().settings().output.showPrintDialog = false;
    form->B_Imprime->click();
    delete form;
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The scheduler writes the file once the job has gone through the queue.
    const QString printed = cups->output();
    qint64 size = -1;
    const bool written = QTest::qWaitFor(
        [&] {
            const qint64 now = QFileInfo(printed).size();
            const bool settled = now > 0 && now == size;
            size = now;
            return settled;
        },
        30000);
    ASSERT_TRUE(written) << cups->log();

    QTemporaryDir outDir;
    const QString expected = outDir.filePath(QStringLiteral("r206.pdf"));
    QProcess tool;
    // The test program formats numbers the Brazilian way; so does the tool under these settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(R206_PRINT),
               {QStringLiteral("--db"), host->path(), QStringLiteral("--user"),
                QStringLiteral("TESTE"), QStringLiteral("--company"), QStringLiteral("1"),
                QStringLiteral("--load-list"), QStringLiteral("1001"), QStringLiteral("--pdf"),
                expected});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QString fromQueue = pdfText(printed);
    const QString fromTool = pdfText(expected);
    ASSERT_TRUE(fromTool.contains(QStringLiteral("ANEXO V"))) << fromTool.toStdString();
    EXPECT_EQ(fromQueue.count(u'\f'), fromTool.count(u'\f')) << "pages";
    EXPECT_EQ(fromQueue, fromTool);
}

} // namespace
