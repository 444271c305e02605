// The error dialog: building it, translating an error into its message, showing it.
#include "TF_Erro.h"

#include "errors/ErrorPictures.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

#include <memory>

// Null until the code that creates the dialog stores it here; the constructor doesn't.
TF_Erro *F_Erro = nullptr;

namespace {

// Shared by the blocks and the message query, so both run against the same database.
constexpr QLatin1StringView kAlias("Data_Base");
const QColor kNavy(0x00, 0x00, 0x80);

// The lines of an anonymous block, sent as one line with no separator between them.
void execBlock(QObject *owner, const QStringList &lines) {
    auto q = std::make_unique<zdb::Query>(owner);
    q->setAliasName(kAlias);
    // With no separator, a line must end in a semicolon or the next must begin with a space:
    // "BEGIN" and "  ZELTA_FIS..." stay apart only through the leading spaces.
    q->sql().add(lines.join(QString()));
    q->execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner)
    : Form(owner, QStringLiteral("F_Erro"), QStringLiteral("Mensagem")) {
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void TF_Erro::buildContents() {
    // Created first because Qt stacks later siblings above earlier ones; built after the others,
    // the background would cover them.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 209);
    Image1->setPixmap(erroBackgroundPicture(QSize(479, 209)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    // A label centres its picture vertically by default; this keeps the 48 × 49 icon in the corner
    // of its 53 × 57 box.
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(erroIconPicture(QSize(48, 49)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    // Has to follow setReadOnly, which resets these flags and would drop selection by keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Text, kNavy);
    memoColours.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoColours);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    // A click must not take the focus from Memo1, since the Enter shortcut works only while Memo1
    // has it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonColours = SpeedButton1->palette();
    buttonColours.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonColours);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The menu's shortcuts work while the message area has the focus, as its owner's do.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut fires only for a focused widget that holds the action; being in the hidden
    // menu alone would leave Enter dead.
    Memo1->addAction(Copiarinformaestcnicas1);
    Memo1->addAction(Fechar1);
    // Replaces the edit's standard menu with the signal below. For a scroll area its point is in
    // viewport coordinates, so the viewport does the mapping.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });

    zui::connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    zui::connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    zui::connect(Copiarinformaestcnicas1, &QAction::triggered, this,
                 &TF_Erro::Copiarinformaestcnicas1Click);
    setFocusProxy(Memo1);
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E) {
    // Copied out of the exception, because a queued text outlives E.
    const QString message = QString::fromUtf8(E.what());
    if (showing_) {
        // The dialog can't be shown a second time while it shows. Its own failures (the copy
        // command, say) would come back with it, so they go to the plain box at once.
        if (isOwnObject(Sender)) {
            zui::Application::showException(E);
        } else {
            pending_.append(message);
        }
        return;
    }
    translateMessage(message);
    showPendingErrors();
}

void TF_Erro::translateMessage(const QString &message) {
    if (message.contains(QLatin1StringView("CTB_ONLINE"), Qt::CaseSensitive)) {
        showAccountingInconsistencies();
    } else {
        showUserMessage(message);
    }
}

// Records, lists, then clears. A failure while recording leaves at once; a failure while listing
// is held back until the clearing has run, so recorded rows don't stay behind for the next error.
void TF_Erro::showAccountingInconsistencies() {
    execBlock(this,
              {QStringLiteral("BEGIN"),
               QStringLiteral("  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
               QStringLiteral("END;")});

    std::exception_ptr failure;
    // Becomes null if the form is destroyed during its modal loop, in which case the release below
    // is skipped.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> form;
    try {
        zui::Application *app = zui::Application::instance();
        form = zui::create<TF_ProcessarContabilizacaoInconsistencia>(
            app != nullptr ? app->window() : parentWidget());
        F_ProcessarContabilizacaoInconsistencia = form.data();
        // Closing first makes open run the query again, so it reads the rows recorded just above
        // even if the dataset was already open.
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        // With no rows no window appears, but the clearing below still runs.
        if (!form->Q_Inconsistencia->isEmpty()) {
            form->showModal();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!form.isNull()) {
        form->release();
    }

    try {
        execBlock(this,
                  {QStringLiteral("BEGIN"),
                   QStringLiteral("  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                   QStringLiteral("  DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;"),
                   QStringLiteral("END;")});
    } catch (...) {
        // Both failed: the first is told here, the clearing error leaves the handler after it.
        if (failure) {
            // An exception_ptr can be read only by rethrowing it. The inner handlers end here, so
            // the bare throw below still refers to the clearing error.
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &first) {
                zui::Application::showException(first);
            } catch (...) {
            }
        }
        throw;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TF_Erro::showUserMessage(const QString &message) {
    ensureContents();
    sMensagemTecnica = message;
    {
        // The block frees the query before the modal loop starts, so no cursor stays open while
        // the user reads.
        auto q = std::make_unique<zdb::Query>(this);
        q->setAliasName(kAlias);
        q->sql().add(QStringLiteral("select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // Bound as a parameter, so quotes in the error text can't break the statement.
        q->paramByName(QStringLiteral("1")).setAsString(message);
        q->open();
        Memo1->setPlainText(q->fieldByName(QStringLiteral("mensagem")).asString());
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centres on the area free of taskbars: with 1920 × 1040 available from 0,0, (959, 519) -
        // (239, 103) puts the corner at (720, 416).
        move(screen->availableGeometry().center() - rect().center());
    }
    // Set only around the modal loop and restored even if showModal throws; left true, it would
    // queue every later error without showing it.
    const QScopedValueRollback showing(showing_, true);
    Memo1->setFocus();
    showModal();
}

void TF_Erro::showPendingErrors() {
    // The list is tested again on each pass, so errors that arrive while a waiting one is shown
    // are handled too. Each is taken out before translation, so a failing one isn't retried.
    while (!pending_.isEmpty()) {
        const QString message = pending_.takeFirst();
        try {
            translateMessage(message);
        } catch (const std::exception &e) {
            // One waiting error failing must not take the others with it.
            zui::Application::showException(e);
        }
    }
}

// Walks up the parents starting with the object itself, so the dialog counts as its own. A null
// sender gives false, and its error is queued.
bool TF_Erro::isOwnObject(const QObject *object) const {
    for (; object != nullptr; object = object->parent()) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

void TF_Erro::SpeedButton1Click(QObject *Sender) {
    (void)Sender;
    // Ends the modal loop in showUserMessage, which ignores the result; the button and Enter both
    // come through here.
    setModalResult(zui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *Sender) {
    (void)Sender;
    // Memo1 is null until the contents are built, and this public method can be called before any
    // error.
    ensureContents();
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                            QString(), QStringLiteral("****** Mensagem Técnica ******"),
                            sMensagemTecnica};
    QString text;
    for (const QString &line : lines) {
        // Each entry gets a line end, the last included; the empty entry becomes the blank line
        // between the two sections.
        text += line + QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
}
