// r206-print as a user runs it: its exit codes and messages, an output file that is replaced
// only by a complete report, and the SIF page read back from the PDF it writes, every fixed
// text where the layout puts it.
#include "../../reports/r206/R206Fixture.h"
#include "PrintOptions.h"
#include "reports/r206/R206Layouts.h"
#include "support/FifoOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

namespace {

struct Outcome {
    int exitCode;
    QString err;
};

class R206PrintTest : public r206test::R206Fixture {
protected:
    QString out() const { return outDir.filePath(QStringLiteral("r206.pdf")); }

    Outcome run(QStringList arguments) {
        QProcess p;
        // Without a runtime folder Qt has a notice to give; the tool keeps it off its stderr.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(R206_PRINT), arguments);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    QStringList loadList(const QString &number) {
        return {QStringLiteral("--db"),        host->path(),
                QStringLiteral("--user"),      QStringLiteral("TESTE"),
                QStringLiteral("--company"),   QStringLiteral("1"),
                QStringLiteral("--load-list"), number,
                QStringLiteral("--pdf"),       out()};
    }

    QTemporaryDir outDir;
};

TEST_F(R206PrintTest, ExitCodesAndAnOutputFileReplacedOnlyByACompleteReport) {
    {
        QFile old(out());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    struct Case {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *message; // part of standard error
    } cases[] = {
        {"no data", loadList(QStringLiteral("999")), 3,
         "Não há dados para a Impressão do Relatório! "},
        {"load list of another company", loadList(QStringLiteral("1004")), 3,
         "Não há dados para a Impressão do Relatório! "},
        {"missing --pdf", loadList(QStringLiteral("1001")).mid(0, 8), 2, "uso: r206-print"},
        {"bad model",
         loadList(QStringLiteral("1001")) << QStringLiteral("--model") << QStringLiteral("anexo"),
         2, "--model"},
        {"impossible issue date",
         loadList(QStringLiteral("1001"))
             << QStringLiteral("--issued") << QStringLiteral("31/02/2023"),
         2, "--issued"},
        {"no such database",
         QStringList{"--db", outDir.filePath("nada.sqlite"), "--company", "1", "--load-list", "1",
                     "--pdf", out()},
         1, "nada.sqlite"},
        {"company the user may not work with",
         loadList(QStringLiteral("1004")).replaceInStrings(QRegularExpression("^1$"), "7"), 1,
         "A empresa 7"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << r.err.toStdString();
        QFile old(out());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(old.readAll(), QByteArray("old")) << c.name;
    }

    // A settings file it cannot use is said, and the report is printed all the same.
    {
        QFile garbled(settingsDir.filePath(QStringLiteral("none.ini")));
        ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
        garbled.write("notes: password hunter2\n");
    }
    const Outcome warned = run(loadList(QStringLiteral("1001")));
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_TRUE(warned.err.contains(QStringLiteral("não é um arquivo de configurações válido")))
        << warned.err.toStdString();
    QFile::remove(settingsDir.filePath(QStringLiteral("none.ini")));

    const Outcome ok = run(loadList(QStringLiteral("1001")) << QStringLiteral("--pdfa"));
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.err.isEmpty()) << "progress only on a terminal: " << ok.err.toStdString();
    QFile pdf(out());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4")) << "PDF/A-1b is PDF 1.4";
    EXPECT_TRUE(bytes.contains("pdfaid:part")) << "PDF/A identification in the metadata";
    EXPECT_TRUE(bytes.endsWith("%%EOF\n"));
}

// An output that is no regular file: a pipe or a device gets the report written into it; a
// folder, or the database under another name, is refused and left as it was.
TEST(R206PrintLinkTest, NeedsQtCoreAndGuiButNoWidgetsNorPrintSupport) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(R206_PRINT)});
    ASSERT_TRUE(ldd.waitForFinished(60000));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Gui"))) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(QStringLiteral("Widgets"), Qt::CaseInsensitive))
        << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(QStringLiteral("PrintSupport"), Qt::CaseInsensitive))
        << libraries.toStdString();
}

TEST_F(R206PrintTest, OutputsThatAreNoRegularFile) {
    const QString fifo = outDir.filePath(QStringLiteral("pipe"));
    QStringList arguments = loadList(QStringLiteral("1001"));
    arguments.last() = fifo;
    const ztest::FifoRun piped = ztest::runIntoFifo(QStringLiteral(R206_PRINT), arguments, fifo);
    ASSERT_TRUE(piped.made);
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.received.startsWith("%PDF-")) << piped.received.left(20).toStdString();
    EXPECT_TRUE(piped.received.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo)) << "still a pipe";

    arguments.last() = QStringLiteral("/dev/null");
    const Outcome devnull = run(arguments);
    EXPECT_EQ(devnull.exitCode, 0) << devnull.err.toStdString();

    const QString alias = outDir.filePath(QStringLiteral("mesmo.sqlite"));
    ASSERT_TRUE(QFile::link(host->path(), alias));
    const QByteArray database = [&] {
        QFile f(host->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const struct {
        QString output;
        const char *says;
    } refused[] = {{alias, "é o mesmo arquivo que a entrada"}, {outDir.path(), "é uma pasta"}};
    for (const auto &r : refused) {
        arguments.last() = r.output;
        const Outcome o = run(arguments);
        EXPECT_EQ(o.exitCode, 1) << r.says;
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(r.says))) << o.err.toStdString();
    }
    QFile after(host->path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == database) << "the database was changed";
}

// Lines and words of text as pdftotext reads them back, in millimetres from the page's top
// left. A marker set close to a caption joins the caption's line, so one-word texts are looked
// up among the words.
struct TextBox {
    QString text;
    double left, top, right;
};

struct PageText {
    std::vector<TextBox> lines;
    std::vector<TextBox> words;
};

PageText readFirstPage(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QXmlStreamReader xml(p.readAllStandardOutput());
    constexpr double kMmPerPt = 25.4 / 72.0;
    PageText page;
    auto box = [&] {
        const auto a = xml.attributes();
        return TextBox{{},
                       a.value(QLatin1String("xMin")).toDouble() * kMmPerPt,
                       a.value(QLatin1String("yMin")).toDouble() * kMmPerPt,
                       a.value(QLatin1String("xMax")).toDouble() * kMmPerPt};
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("line")) {
            page.lines.push_back(box());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            TextBox word = box();
            word.text = xml.readElementText();
            QString &line = page.lines.back().text;
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
            page.words.push_back(word);
        }
    }
    return page;
}

TEST_F(R206PrintTest, SifPageReadBackHasEveryFixedTextWhereTheLayoutPutsIt) {
    const Outcome r = run(loadList(QStringLiteral("1001"))
                          << QStringLiteral("--traceability") << QStringLiteral("00167/788/23")
                          << QStringLiteral("--issued") << QStringLiteral("09/03/2023")
                          << QStringLiteral("--certificate") << QStringLiteral("CERT-4455"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PageText page = readFirstPage(out());

    constexpr double kMargin = 6.35;
    constexpr double kTolerance = 0.1;          // mm
    constexpr double kColumnHeaderTop = 47.890; // margin + the page header's 41.540
    struct Expected {
        QString text;
        QRectF box; // mm on the page
        zreport::Alignment alignment;
        bool insideBox; // false for a label that widens about its centre
    };
    std::vector<Expected> expected;
    const r206::ReportLayout &sif = r206::sifLayout();
    for (const r206::LayoutLabel &l : sif.pageHeaderLabels) {
        QString text = l.text;
        if (l.name == QLatin1String("ppLabelRstrebilidade")) {
            text = QStringLiteral("RELATÓRIO DE RASTREABILIDADE nº00167/788/23, emitido em "
                                  "09/03/2023");
        } else if (l.name == QLatin1String("ppLabelCertificado")) {
            text = QStringLiteral("1. Relacionado ao Relatório de Carga para Embasamento de "
                                  "Certificação: CERT-4455");
        }
        expected.push_back({text, l.boxMm.translated(kMargin, kMargin), l.alignment, !l.autoSize});
    }
    for (const r206::LayoutColumn &c : sif.columns) {
        if (!c.caption.contains(u' ')) { // one-line captions; the others wrap
            expected.push_back({c.caption,
                                QRectF(kMargin + c.captionLeftMm, kColumnHeaderTop + 0.795,
                                       c.captionWidthMm, 5.821),
                                zreport::Alignment::Center, true});
        }
        if (c.markerMm) {
            expected.push_back(
                {c.marker,
                 QRectF(kMargin + c.markerMm->x(), kColumnHeaderTop + c.markerMm->y(), 0, 0),
                 zreport::Alignment::Left, false});
        }
    }
    // Spot values straight from the annex's drawing, so that a wrong table is caught too.
    expected.push_back({QStringLiteral("ANEXO V"), QRectF(39.158, 7.144, 129.911, 5.821),
                        zreport::Alignment::Center, true});
    expected.push_back(
        {QStringLiteral("(1)"), QRectF(23.019, 51.594, 0, 0), zreport::Alignment::Left, false});

    for (const Expected &e : expected) {
        // pdftotext parts words by one blank, whatever the gap.
        const QString wanted = e.text.simplified();
        const std::vector<TextBox> &in = wanted.contains(u' ') ? page.lines : page.words;
        const auto found =
            std::find_if(in.begin(), in.end(), [&](const TextBox &t) { return t.text == wanted; });
        ASSERT_NE(found, in.end()) << e.text.toStdString();
        const double x = e.alignment == zreport::Alignment::Center
                             ? (found->left + found->right) / 2
                             : found->left;
        const double want =
            e.alignment == zreport::Alignment::Center ? e.box.center().x() : e.box.left();
        EXPECT_NEAR(x, want, kTolerance) << e.text.toStdString();
        EXPECT_NEAR(found->top, e.box.top(), kTolerance) << e.text.toStdString();
        if (e.insideBox) {
            EXPECT_GE(found->left, e.box.left() - kTolerance) << e.text.toStdString();
            EXPECT_LE(found->right, e.box.right() + kTolerance) << e.text.toStdString();
        }
    }
}

// Every word of every page with its whole box, in millimetres from the page's top left.
struct WordBox {
    int page;
    QString text;
    QRectF box;
};

std::vector<WordBox> readWords(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QXmlStreamReader xml(p.readAllStandardOutput());
    constexpr double kMmPerPt = 25.4 / 72.0;
    std::vector<WordBox> words;
    int page = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble() * kMmPerPt,
                                  a.value(QLatin1String("yMin")).toDouble() * kMmPerPt);
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble() * kMmPerPt,
                                      a.value(QLatin1String("yMax")).toDouble() * kMmPerPt);
            words.push_back({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

// The longest values the form takes, in the widest capitals: the title wraps and pushes the
// header down, the certificate line stays one line from its left edge, and no text prints over
// another but where the layout itself puts one on another: the dash inside the slaughter
// date's box and the markers (6) and (8) on their captions.
TEST_F(R206PrintTest, LongestTypedValuesOverprintNothing) {
    const QString wide(25, u'W');
    const Outcome r =
        run(loadList(QStringLiteral("1001"))
            << QStringLiteral("--traceability") << wide << QStringLiteral("--issued")
            << QStringLiteral("31/12/2024") << QStringLiteral("--certificate") << wide);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<WordBox> words = readWords(out());
    ASSERT_GT(words.size(), 100u);

    const QStringList placedOnOthers = {QStringLiteral("-"), QStringLiteral("(6)"),
                                        QStringLiteral("(8)")};
    int overprints = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j) {
            const WordBox &a = words[i];
            const WordBox &b = words[j];
            if (a.page != b.page || !a.box.intersects(b.box) || placedOnOthers.contains(a.text) ||
                placedOnOthers.contains(b.text)) {
                continue;
            }
            ++overprints;
            ADD_FAILURE() << "page " << a.page << ": \"" << a.text.toStdString() << "\" and \""
                          << b.text.toStdString() << "\" overlap";
        }
    }
    EXPECT_EQ(overprints, 0);

    auto find = [&](const QString &text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const WordBox &w) { return w.page == 1 && w.text == text; });
    };
    const auto number = find(wide);
    const auto opening = find(QStringLiteral("1."));
    const auto below = find(QStringLiteral("IDENTIFICAÇÃO"));
    ASSERT_NE(number, words.end());
    ASSERT_NE(opening, words.end());
    ASSERT_NE(below, words.end());
    constexpr double kMargin = 6.35;
    constexpr double kTolerance = 0.1; // mm
    EXPECT_NEAR(number->box.top(), opening->box.top(), kTolerance) << "one line";
    const r206::LayoutLabel &certificate = r206::sifLayout().pageHeaderLabels[3];
    ASSERT_EQ(certificate.name, QStringLiteral("ppLabelCertificado"));
    EXPECT_NEAR(opening->box.left(), kMargin + certificate.boxMm.left(), kTolerance)
        << "wider than its box, the line starts at the box's left edge";
    EXPECT_LE(number->box.right(), 210.079 - kMargin);
    EXPECT_LT(number->box.bottom(), below->box.top());
}

TEST(R206PrintOptionsTest, ReadsEveryOptionAndRefusesWhatTheFormWouldNotTake) {
    QString error;
    const auto o = r206print::parseOptions({"--db",           "d.sqlite",
                                            "--company",      "3",
                                            "--load-list",    "1001",
                                            "--model",        "conferencia",
                                            "--traceability", "00167/788/23",
                                            "--issued",       "09/03/2023",
                                            "--certificate",  "C-1",
                                            "--user",         "ana",
                                            "--language",     "2",
                                            "--pdf",          "o.pdf",
                                            "--pdfa"},
                                           error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->company, 3);
    EXPECT_EQ(o->loadList, 1001);
    EXPECT_EQ(o->model, r206::PrintModel::Conferencia);
    EXPECT_EQ(o->issued, QStringLiteral("09/03/2023"));
    EXPECT_EQ(o->language, 2);
    EXPECT_TRUE(o->pdfA);
    const auto odbc = r206print::parseOptions(
        {"--odbc", "DSN=ZELTA", "--company", "1", "--load-list", "1", "--pdf", "o.pdf"}, error);
    ASSERT_TRUE(odbc) << error.toStdString();
    EXPECT_EQ(odbc->odbc, QStringLiteral("DSN=ZELTA"));
    EXPECT_TRUE(odbc->databasePath.isEmpty());
    const auto postgres =
        r206print::parseOptions({"--postgres", "host=db dbname=zelta", "--user", "Ana", "--company",
                                 "1", "--load-list", "1", "--pdf", "o.pdf"},
                                error);
    ASSERT_TRUE(postgres) << error.toStdString();
    EXPECT_EQ(postgres->postgres, QStringLiteral("host=db dbname=zelta"));
    EXPECT_EQ(postgres->user, QStringLiteral("Ana"));

    const QStringList base{"--db", "d", "--company", "1", "--load-list", "1", "--pdf", "o.pdf"};
    const QStringList refused[] = {
        base.mid(2),
        QStringList(base) << "--traceability" << QString(26, u'x'),
        QStringList(base) << "--issued"
                          << "9/3/2023",
        QStringList(base) << "--language"
                          << "4",
        QStringList(base) << "--company"
                          << "0",
        QStringList(base) << "--load-list"
                          << "1,5",
        QStringList(base) << "--nada",
        QStringList(base) << "--user",
        QStringList(base) << "--user" << QString(31, u'u'), // longer than a database user
        QStringList(base) << "--odbc"
                          << "DSN=ZELTA", // a file and a server
        QStringList(base) << "--postgres"
                          << "host=db", // a file and a server
    };
    for (const QStringList &arguments : refused) {
        EXPECT_FALSE(r206print::parseOptions(arguments, error))
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// Every page's text as pdftotext lays it out.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Through ODBC over SQLite's ODBC driver (the library loads the dialect's extension through
// the driver's LoadExt), both models print the same text as on the embedded driver.
TEST_F(R206PrintTest, ThroughOdbcOverSqliteTheSameTextAsOnTheEmbeddedDriver) {
    const QString odbc = QStringLiteral("Driver=") + QStringLiteral(ZDB_SQLITE_ODBC_DRIVER) +
                         QStringLiteral(";Database=") + host->path();
    for (const char *model : {"sif", "conferencia"}) {
        SCOPED_TRACE(model);
        const QStringList options = {QStringLiteral("--model"),        QString::fromLatin1(model),
                                     QStringLiteral("--issued"),       QStringLiteral("09/03/2023"),
                                     QStringLiteral("--traceability"), QStringLiteral("1/2/23")};
        const Outcome embedded = run(loadList(QStringLiteral("1001")) << options);
        ASSERT_EQ(embedded.exitCode, 0) << embedded.err.toStdString();
        const QString expected = pdfText(out());
        ASSERT_TRUE(expected.contains(u"rastreabilidade", Qt::CaseInsensitive))
            << expected.toStdString();

        QStringList viaOdbc = loadList(QStringLiteral("1001")) << options;
        viaOdbc.replace(viaOdbc.indexOf(QStringLiteral("--db")), QStringLiteral("--odbc"));
        viaOdbc.replace(viaOdbc.indexOf(host->path()), odbc);
        QFile::remove(out());
        const Outcome throughOdbc = run(viaOdbc);
        ASSERT_EQ(throughOdbc.exitCode, 0) << throughOdbc.err.toStdString();
        EXPECT_EQ(pdfText(out()), expected);
    }
}

} // namespace
