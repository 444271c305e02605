// r206-shots DB PREFIX [COMPANY [DEPARTURE]]: the main job of R206 walked through as a user would,
// with a picture of each step: the form as it opens (PREFIX-1-form.png), the load-list search
// opened by F3 (PREFIX-2-search.png), the form with the chosen load list and its region
// (PREFIX-3-region.png) and the preview at page width (PREFIX-4-preview.png). It binds the
// library to the database as a host does; run it under a display or the offscreen platform.
#include "controls/DateMaskEdit.h"
#include "controls/TNumEdit.h"
#include "forms/TF_Preview.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/core/CommandLine.h"
#include "platform/db/zelta_db.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/Viewer.h"
#include "reports/r206/R206Library.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

QString prefix;
QDate departure; // the departure date typed before the search; invalid: today
int failures = 0;

void shoot(QWidget *window, const char *step) {
    const QString file = prefix + u'-' + QLatin1String(step) + QStringLiteral(".png");
    if (!window->grab().save(file)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(file));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
}

// Runs `action` on the first modal window that is not `besides` once it shows, from inside its
// own event loop; gives up after 20 s.
void whenModal(QWidget *besides, std::function<void(QWidget *)> action) {
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if ((modal == nullptr || modal == besides) && clock->elapsed() < 20000) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (modal != nullptr && modal != besides) {
            action(modal);
        } else {
            std::fprintf(stderr, "nenhuma janela apareceu a tempo\n");
            ++failures;
        }
    });
    timer->start(50);
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void walk(TF_RRelatorioEmbarqueRastreabilidade_v2 *form) {
    // The form fills itself when it shows; wait for its date before looking.
    QElapsedTimer shown;
    shown.start();
    while (form->ZovoviDateTimeEdit1->dateText().isEmpty() && shown.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    settle(300);
    shoot(form, "1-form");
    if (departure.isValid()) {
        form->ZovoviDateTimeEdit1->setDate(departure);
    }
    whenModal(form, [](QWidget *search) {
        settle(500);
        shoot(search, "2-search");
        // Enter where the focus is, as a user presses it: the search box searches, and a single
        // load list left is taken.
        QWidget *focus = search->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : search, Qt::Key_Return);
    });
    form->edRomaneio->setFocus();
    QTest::keyClick(form->edRomaneio, Qt::Key_F3);
    settle(300);
    shoot(form, "3-region");
    whenModal(form, [](QWidget *preview) {
        auto *p = qobject_cast<TF_Preview *>(preview);
        if (p == nullptr) {
            ++failures;
            preview->close();
            return;
        }
        bool painted = false;
        QObject::connect(p->ppViewer1->scrollBox(), &zreport::PageView::pagePainted, p,
                         [&painted] { painted = true; });
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        settle(300);
        shoot(p, "4-preview");
        p->close();
    });
    form->B_Visualiza->click();
    form->close();
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs(
            "uso: r206-shots BANCO PREFIXO [EMPRESA [DD/MM/AAAA]]\n"
            "  Percorre o R206 como um usuário: o formulário (PREFIXO-1-form.png), a pesquisa de\n"
            "  romaneios (PREFIXO-2-search.png), o romaneio escolhido (PREFIXO-3-region.png) e a\n"
            "  visualização (PREFIXO-4-preview.png). EMPRESA padrão 1; a data é a de saída.\n",
            stdout);
        return 0;
    }
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: r206-shots BANCO PREFIXO [EMPRESA]\n");
        return 2;
    }
    prefix = QString::fromLocal8Bit(argv[2]);
    const QString company = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("1");
    if (argc > 4) {
        departure =
            QDate::fromString(QString::fromLocal8Bit(argv[4]), QStringLiteral("dd/MM/yyyy"));
    }
    char message[512] = {};
    const QByteArray params =
        QByteArray("DATABASE=") + argv[1] + "\nUSER NAME=ZELTA\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT";
    zdb_connection *handle = zdb_connect("SQLITE", params.constData(), message, sizeof message);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    hostdb::writeSessionRows(handle,
                             {{QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                              {QStringLiteral("DEFAULT COMPANY"), company},
                              {QStringLiteral("USER NAME"), QStringLiteral("ZELTA")},
                              {QStringLiteral("SERVER NAME"), QString::fromLocal8Bit(argv[1])},
                              {QStringLiteral("DATABASE"), QString::fromLocal8Bit(argv[1])}});
    if (zdb_execute(handle, "BEGIN ZELTA.SET_NLS_PARAMETERS; END;", 0, nullptr, nullptr, message,
                    sizeof message) != 0) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    const QByteArray code = company.toUtf8();
    const char *name = "empresa";
    const char *value = code.constData();
    if (zdb_execute(handle, "BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;", 1, &name, &value,
                    message, sizeof message) != 0) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    r206::load();
    if (!r206::loadError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(r206::loadError()));
        return 1;
    }
    r206::DBSync(0, handle, 0);
    // The form's creation step lets queued events run, so wait for the form to be on screen.
    auto *waitForForm = new QTimer;
    QObject::connect(waitForForm, &QTimer::timeout, [waitForForm] {
        TF_RRelatorioEmbarqueRastreabilidade_v2 *form = F_RRelatorioEmbarqueRastreabilidade_v2;
        if (form == nullptr || !form->isVisible()) {
            return;
        }
        waitForForm->stop();
        waitForForm->deleteLater();
        walk(form);
    });
    waitForForm->start(50);
    r206::Ex_F_RRelatorioEmbarqueRastreabilidade_v2(0, true);
    r206::LibExit();
    r206::unload();
    zdb_disconnect(handle);
    return failures == 0 ? 0 : 1;
}
