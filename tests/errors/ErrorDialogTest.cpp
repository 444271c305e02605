// The error dialog as the application's exception handler: the database's user message for
// the error's text, the technical text kept and copied, the ways to close it, what happens
// when the message can't be read, and errors that arrive while it shows.
#include "ErrorsFixture.h"
#include "ModalScript.h"
#include "errors/TF_Erro.h"
#include "platform/db/Query.h"
#include "platform/ui/SilentAbort.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// What one showing of a modal window held.
struct Shown {
    QString kind;      // "erro" (F_Erro), "box" (plain message box), or the window's object name
    QString text;      // erro: Memo1; box: its text
    QString technical; // erro: sMensagemTecnica
};

// Adds a record of the modal windows to the fixture. A test keeps the script alive, raises errors
// through the window, and then reads what was shown and in which order.
class ErrorDialog : public ztest::ErrorsFixture {
protected:
    // Grows with every recorded showing; tests that loop over cases clear it before each one so
    // that index 0 is the current case.
    QList<Shown> shown;

    // Records every modal window and closes it: F_Erro with Enter in its message area.
    std::unique_ptr<ztest::ModalScript>
    recordAndClose(std::function<void(TF_Erro *)> whileShowing = {}) {
        // The callback is captured by value because the script runs it long after this function
        // has returned. The script also writes to the fixture's list, so it must not outlive the
        // test.
        return std::make_unique<ztest::ModalScript>([this, whileShowing](QWidget *w) {
            if (auto *erro = qobject_cast<TF_Erro *>(w)) {
                shown.append(
                    {QStringLiteral("erro"), erro->Memo1->toPlainText(), erro->sMensagemTecnica});
                // Runs after the texts are recorded and before Enter is sent, so the callback
                // finds the dialog still open and can't alter the entry already made.
                if (whileShowing) {
                    whileShowing(erro);
                }
                QTest::keyClick(erro->Memo1, Qt::Key_Return);
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                shown.append({QStringLiteral("box"), box->text(), {}});
                box->buttons().first()->click();
            } else {
                // A window of another kind is recorded and closed too, so it makes the comparison
                // of kinds fail instead of leaving the test waiting in a modal loop.
                shown.append({w->objectName(), {}, {}});
                w->close();
            }
        });
    }
    // Comparing this list checks the number of windows, their kinds and their order at once, which
    // makes indexing into the record valid afterwards.
    QStringList kinds() const {
        QStringList out;
        for (const Shown &s : shown) {
            out << s.kind;
        }
        return out;
    }
};

TEST_F(ErrorDialog, ConstraintErrorsShowTheMessageTableText) {
    struct Case {
        const char *error;
        const char *message;
    } cases[] = {
        {"ORA-00001: unique constraint (ZELTA_FIS.PK_EMPRESA) violated",
         "Este registro já está cadastrado. Verifique os dados informados."},
        {"ORA-01400: cannot insert NULL into (\"ZELTA_FIS\".\"EMPRESA\".\"SIF\")",
         "Um campo obrigatório não foi preenchido."},
        {"ORA-01407: cannot update (\"ZELTA_FIS\".\"EMPRESA\".\"SIF\") to NULL",
         "Um campo obrigatório não pode ficar vazio."},
        {"ORA-02291: integrity constraint (ZELTA_VEN.FK_ROMANEIO_EMPRESA) violated - parent key "
         "not found",
         "Registro relacionado não encontrado. Verifique os códigos informados."},
        {"ORA-02292: integrity constraint (ZELTA_VEN.FK_ROMANEIO_EMPRESA) violated - child record "
         "found",
         "Este registro não pode ser excluído porque é usado por outros registros."},
    };
    auto script = recordAndClose();
    for (const Case &c : cases) {
        const QString error = QString::fromUtf8(c.error);
        // Removes the previous case's fault, so that the routine has just the one inserted next
        // and fails with this case's text.
        host->exec("delete from zelta.falha_simulada");
        inject(kRoutine, error);
        shown.clear();
        callHostRoutine(); // the host routine fails with the constraint's error
        // Must be fatal: with no window recorded, reading the first entry below would be out of
        // range.
        ASSERT_EQ(kinds(), QStringList{QStringLiteral("erro")}) << c.error;
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.message)) << c.error;
        EXPECT_EQ(shown[0].technical, error);
    }
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_TRUE(window->isVisible()) << "the failing window stays open";
}

// The same messages for violations the embedded database itself reports, from a window's
// statement on the shared connection.
TEST_F(ErrorDialog, ViolationsRaisedByTheDatabaseShowTheMessageTableText) {
    // This row refers to company 1, which the fixture inserted. It is what makes the last case's
    // delete fail with a child record, while company 99 in the case before has no parent row.
    host->exec("insert into zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, "
               "data_recepcao) values (1, 1, sysdate)");
    struct Case {
        const char *sql;
        const char *code;
        const char *message;
    } cases[] = {
        {"insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
         "values (1, 'Outra', 'Outra', 1)",
         "ORA-00001", "Este registro já está cadastrado. Verifique os dados informados."},
        {"insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia) "
         "values (2, 'Outra', 'Outra')",
         "ORA-01400", "Um campo obrigatório não foi preenchido."},
        {"update zelta_fis.empresa set sif = null", "ORA-01407",
         "Um campo obrigatório não pode ficar vazio."},
        {"insert into zelta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, "
         "data_recepcao) values (2, 99, sysdate)",
         "ORA-02291", "Registro relacionado não encontrado. Verifique os códigos informados."},
        {"delete zelta_fis.empresa", "ORA-02292",
         "Este registro não pode ser excluído porque é usado por outros registros."},
    };
    auto script = recordAndClose();
    for (const Case &c : cases) {
        shown.clear();
        // The query is created and run inside the dispatch, so the exception leaves the lambda as
        // it would leave an event handler and reaches the application's handler. The query object
        // is destroyed on the way out.
        zui::dispatch(window.get(), [&] {
            zdb::Query q;
            q.setAliasName(QStringLiteral("Data_Base"));
            q.sql().add(QString::fromUtf8(c.sql));
            q.execSql();
        });
        ASSERT_EQ(kinds(), QStringList{QStringLiteral("erro")}) << c.sql;
        // Only the code is compared, because the rest of the text is worded by the database.
        EXPECT_TRUE(shown[0].technical.startsWith(QLatin1StringView(c.code)))
            << shown[0].technical.toStdString();
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.message)) << c.sql;
    }
    // The row is still the fixture's: company 1 with sif 2437. A partly applied insert, update or
    // delete would change this list.
    EXPECT_EQ(host->rows("select codigo_empresa, sif from zelta_fis.empresa"),
              QStringList{QStringLiteral("1|2437")})
        << "every violation left the table as it was";
}

TEST_F(ErrorDialog, DialogLayoutAndFocus) {
    // The expectations sit in a callback, which would pass unnoticed if the dialog never showed;
    // this flag proves that it ran.
    bool checked = false;
    auto script = recordAndClose([&](TF_Erro *erro) {
        checked = true;
        EXPECT_EQ(erro->size(), QSize(479, 208));
        EXPECT_TRUE(erro->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(erro->Memo1->geometry(), QRect(159, 71, 305, 90));
        EXPECT_TRUE(erro->Memo1->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), erro->Memo1) << "the only control with focus";
        EXPECT_EQ(erro->SpeedButton1->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(erro->SpeedButton1->text(), QStringLiteral("&OK"));
        EXPECT_EQ(erro->SpeedButton1->geometry(), QRect(270, 169, 100, 25));
        EXPECT_EQ(erro->Image2->pixmap().size(), QSize(48, 49));
        EXPECT_EQ(erro->Memo1->palette().color(QPalette::Text), QColor(0, 0, 128));
        EXPECT_EQ(erro->Copiarinformaestcnicas1->text(),
                  QStringLiteral("Copiar informações técnicas"));
        EXPECT_EQ(erro->Fechar1->text(), QStringLiteral("Fechar"));
    });
    raise(QStringLiteral("ORA-01403: no data found"));
    EXPECT_TRUE(checked);
}

// Built at the first use: a direct show, with no error behind it, builds the widgets and paints
// the pictures first.
TEST_F(ErrorDialog, ADirectShowBuildsTheWidgetsFirst) {
    // A separate instance is used because the global one may already have built its widgets, and
    // the test needs to see the state before the first show.
    TF_Erro fresh(nullptr);
    EXPECT_EQ(fresh.Memo1, nullptr);
    fresh.show();
    ASSERT_NE(fresh.Memo1, nullptr);
    EXPECT_EQ(fresh.Image1->pixmap().size(), QSize(479, 209));
    EXPECT_EQ(fresh.focusProxy(), fresh.Memo1);
    fresh.hide();
}

// Each way of closing gets its own error and its own showing, and each must end with the same
// result, mrOk.
TEST_F(ErrorDialog, OkButtonFecharAndEnterEachCloseIt) {
    const std::function<void(TF_Erro *)> closers[] = {
        [](TF_Erro *erro) { erro->SpeedButton1->click(); },
        [](TF_Erro *erro) { erro->Fechar1->trigger(); },
        [](TF_Erro *erro) { QTest::keyClick(erro->Memo1, Qt::Key_Return); },
    };
    for (const auto &close : closers) {
        // Starts at a value that isn't mrOk, so a dialog that never appears fails the comparison.
        int result = -1;
        ztest::ModalScript script([&](QWidget *w) {
            if (auto *erro = qobject_cast<TF_Erro *>(w)) {
                close(erro);
                // Read before the fallback below, so that closing the dialog by force with 0 can't
                // replace the result being tested.
                result = erro->result();
                if (erro->isVisible()) {
                    erro->done(0); // did not close: end the test's wait
                }
            }
        });
        raise(QStringLiteral("ORA-01403: no data found"));
        EXPECT_EQ(result, zui::mrOk);
    }
}

TEST_F(ErrorDialog, MarkerOnlyInLowerCaseTakesTheOrdinaryPath) {
    // This pending row is the evidence: had the error taken the accounting path, the row would
    // have been recorded. It isn't, so the empty list at the end means that path did not run.
    pendInconsistency(1, QStringLiteral("09/03/2023"), QStringLiteral("76"),
                      QStringLiteral("NF ENTRADA"), QStringLiteral("1"), QStringLiteral("x"));
    inject(kRoutine, QStringLiteral("ORA-20100: ctb_online: lançamento sem conta contábil"));
    auto script = recordAndClose();
    callHostRoutine();
    ASSERT_EQ(kinds(), QStringList{QStringLiteral("erro")});
    // The code in front is removed and the rest is kept as written: "ORA-20100: ctb_online:
    // lançamento…" is shown from "ctb_online:" on.
    EXPECT_EQ(shown[0].text, QStringLiteral("ctb_online: lançamento sem conta contábil"))
        << "the application error's own message";
    EXPECT_EQ(inconsistencyRows(), QStringList()) << "nothing recorded";
}

TEST_F(ErrorDialog, SecondErrorReplacesBothTextsAndTheCopyGivesItsTextsOnly) {
    // Each showing overwrites this, so after the two errors it holds the copy made during the
    // second one.
    QString copied;
    auto script = recordAndClose([&](TF_Erro *erro) {
        // Puts a known text on the clipboard first, so that a copy action that does nothing can't
        // pass on what the previous showing left there.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        erro->Copiarinformaestcnicas1->trigger();
        copied = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(erro->isVisible()) << "copying leaves the dialog open";
    });
    raise(QStringLiteral("ORA-01403: no data found"));
    raise(QStringLiteral("ORA-01476: divisor is equal to zero"));
    ASSERT_EQ(kinds(), (QStringList{QStringLiteral("erro"), QStringLiteral("erro")}));
    // The copy has a heading and a text for each message, with a blank line between the two parts.
    // Lines end in CR LF whatever the platform, and the first error's texts don't appear.
    EXPECT_EQ(copied, QStringLiteral("****** Mensagem Exibida ******\r\n"
                                     "Divisão por zero no cálculo. Verifique os valores "
                                     "informados.\r\n"
                                     "\r\n"
                                     "****** Mensagem Técnica ******\r\n"
                                     "ORA-01476: divisor is equal to zero\r\n"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"))
        << "the texts stay until the next error";
}

TEST_F(ErrorDialog, EmptyUserMessageStillShowsTheDialogAndCopiesTheTechnicalText) {
    // mensagem_erro gives NULL only for an empty text.
    QString copied;
    auto script = recordAndClose([&](TF_Erro *erro) {
        erro->Copiarinformaestcnicas1->trigger();
        copied = QGuiApplication::clipboard()->text();
    });
    raise(QStringLiteral("ORA-01403: no data found"));
    // The first error has filled both texts by now, so an empty result here shows that they were
    // replaced and not just never set.
    raise(QString());
    ASSERT_EQ(kinds(), (QStringList{QStringLiteral("erro"), QStringLiteral("erro")}));
    EXPECT_EQ(shown[1].text, QString()) << "the previous message does not stay";
    // After the first heading come three line ends: the heading's own, the one after the empty
    // message, and the blank line between the parts. The technical part keeps its heading and an
    // empty line.
    EXPECT_EQ(copied, QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n"
                                     "****** Mensagem Técnica ******\r\n\r\n"));
}

TEST_F(ErrorDialog, FailingMessageFunctionShowsItsErrorOnceAndLeavesTheDialogUnshown) {
    auto script = recordAndClose();
    // Raised before the fault is inserted, so the dialog holds a complete pair of texts and the
    // checks at the end can tell which of them the failing error replaced.
    raise(QStringLiteral("ORA-01403: no data found"));
    inject("ZELTA.PKG_ERRO.MENSAGEM_ERRO", QStringLiteral("ORA-03113: end-of-file on "
                                                          "communication channel"));
    shown.clear();
    raise(QStringLiteral("ORA-01476: divisor is equal to zero"));
    // The function's own failure is an error inside the handler: a plain box, not the handler
    // again (which would fail the same way).
    ASSERT_EQ(kinds(), QStringList{QStringLiteral("box")});
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("ORA-03113")))
        << shown[0].text.toStdString();
    // The technical text is already the new one while the message area is still the old one: the
    // handler stores the technical text before it asks the database for the user's message, and
    // that request is what fails.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-01476: divisor is equal to zero"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Nenhum registro encontrado."))
        << "the message area keeps the previous error's text";
}

TEST_F(ErrorDialog, ErrorsWhileTheDialogShowsWaitAndFollowInOrder) {
    // Only the first showing raises more errors. Without this flag, each of the waiting errors
    // would raise two more when its turn came and the dialogs would never end.
    bool first = true;
    QStringList waiting;
    auto script = recordAndClose([&](TF_Erro *erro) {
        if (!first) {
            return;
        }
        first = false;
        // Two errors of another window (a timer's, say) while the dialog shows.
        raise(QStringLiteral("ORA-01843: not a valid month"));
        raise(QStringLiteral("ORA-01722: invalid number"));
        // Copied while the dialog is open, because the queue is emptied as the waiting errors are
        // shown. Both calls above have returned without opening a second dialog, and the first
        // text is still in place.
        waiting = erro->pendingErrors();
        EXPECT_EQ(erro->Memo1->toPlainText(), QStringLiteral("Nenhum registro encontrado."));
    });
    raise(QStringLiteral("ORA-01403: no data found"));
    EXPECT_EQ(waiting, (QStringList{QStringLiteral("ORA-01843: not a valid month"),
                                    QStringLiteral("ORA-01722: invalid number")}));
    // One raise from the test gives three showings, in the order the errors arrived, all finished
    // before the outer call returns.
    ASSERT_EQ(kinds(), (QStringList{QStringLiteral("erro"), QStringLiteral("erro"),
                                    QStringLiteral("erro")}));
    EXPECT_EQ(shown[1].technical, QStringLiteral("ORA-01843: not a valid month"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Mês inválido na data informada."));
    EXPECT_EQ(shown[2].technical, QStringLiteral("ORA-01722: invalid number"));
    EXPECT_TRUE(F_Erro->pendingErrors().isEmpty());
}

// Traces three errors: the first shows normally, the second fails on its message and gives a plain
// box, and the third must still get its dialog.
TEST_F(ErrorDialog, AWaitingErrorThatFailsDoesNotTakeTheNextWithIt) {
    bool first = true;
    // Written out instead of using the shared recorder, because the box branch has to remove the
    // fault before it closes the box.
    ztest::ModalScript script([&](QWidget *w) {
        if (auto *erro = qobject_cast<TF_Erro *>(w)) {
            shown.append(
                {QStringLiteral("erro"), erro->Memo1->toPlainText(), erro->sMensagemTecnica});
            if (first) {
                first = false;
                raise(QStringLiteral("ORA-01843: not a valid month"));
                raise(QStringLiteral("ORA-01722: invalid number"));
                // Inserted after both errors are waiting. Their messages are read only when their
                // turn comes, so the fault strikes the first of them and not the error being shown
                // now.
                inject("ZELTA.PKG_ERRO.MENSAGEM_ERRO", QStringLiteral("ORA-03114: not connected"));
            }
            QTest::keyClick(erro->Memo1, Qt::Key_Return);
        } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
            shown.append({QStringLiteral("box"), box->text(), {}});
            // This must come before the click: the next waiting error is handled once the box
            // closes, and with the fault still present it would end in a box as well.
            host->exec("delete from zelta.falha_simulada"); // the connection is back
            box->buttons().first()->click();
        }
    });
    raise(QStringLiteral("ORA-01403: no data found"));
    ASSERT_EQ(kinds(),
              (QStringList{QStringLiteral("erro"), QStringLiteral("box"), QStringLiteral("erro")}));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("ORA-03114")))
        << shown[1].text.toStdString();
    EXPECT_EQ(shown[2].technical, QStringLiteral("ORA-01722: invalid number"));
}

TEST_F(ErrorDialog, SilentAbortNeverReachesTheHandler) {
    auto script = recordAndClose();
    // Compared with the value before, not with an empty text, because the test makes no assumption
    // about what the global dialog holds at the start.
    const QString before = F_Erro->sMensagemTecnica;
    zui::dispatch(window.get(), [] { zui::silentAbort(); });
    // Lets the event loop run for a while, so that a dialog opened by a posted event would be
    // caught too.
    QTest::qWait(50);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(F_Erro->sMensagemTecnica, before);
}

} // namespace
