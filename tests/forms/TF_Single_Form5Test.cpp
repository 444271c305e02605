// The single and consultation forms: Enter moving between fields (and columns of a grid), Esc
// closing through the Sair button, the bookkeeping of the shared globals, Localizar taking the
// focus from the field being edited.
#include "forms/TF_Single_Form5.h"

#include "FormsTestDb.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_Print_Form5.h"
#include "frame/SharedRoutines.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Application.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The controls of a parameter form, in tab order: an edit, a grid, a memo, a second edit.
template <typename Base>
class FieldsForm : public Base {
public:
    explicit FieldsForm(QWidget *owner)
        : Base(owner, QStringLiteral("F_FieldsForm")) {
        this->resize(420, 300);
        edit = new QLineEdit(this);
        edit->setGeometry(10, 45, 100, 21);
        grid = new zgrid::DBGrid(this);
        grid->setGeometry(10, 70, 300, 110);
        memo = new QPlainTextEdit(this);
        memo->setGeometry(10, 185, 300, 50);
        last = new QLineEdit(this);
        last->setGeometry(10, 240, 100, 21);
    }

    void B_SairClick(QObject *Sender) override {
        ++sairClicks;
        Base::B_SairClick(Sender);
    }

    QLineEdit *edit;
    zgrid::DBGrid *grid;
    QPlainTextEdit *memo;
    QLineEdit *last;
    int sairClicks = 0;
};

template <typename F>
void showActive(F *form) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

template <typename Base>
class EnterNavigationTest : public testing::Test {
protected:
    EnterNavigationTest() {
        db.prepare(query, {QStringLiteral("select codigo, produto, peso from lote"),
                           QStringLiteral("order by codigo")});
        query.open();
        form = zui::create<FieldsForm<Base>>(app.window());
        form->grid->setDataSet(&query);
        showActive(form);
    }
    ~EnterNavigationTest() override { delete form; }

    zui::Application app;
    ztest::FormsTestDb db;
    zdb::Query query;
    FieldsForm<Base> *form;
};

// Enter navigation is the same on single and report-parameter forms.
using EnterForms = testing::Types<TF_Single_Form5, TF_Print_Form5>;
TYPED_TEST_SUITE(EnterNavigationTest, EnterForms);

TYPED_TEST(EnterNavigationTest, EnterInAnEditMovesOnAndIsNotSeenByTheEdit) {
    auto *form = this->form;
    QSignalSpy returned(form->edit, &QLineEdit::returnPressed);
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_Return);
    EXPECT_TRUE(form->grid->hasFocus());
    EXPECT_EQ(returned.count(), 0);
    // The keypad's Enter types the same character.
    form->last->setFocus();
    QSignalSpy lastReturned(form->last, &QLineEdit::returnPressed);
    QTest::keyClick(form->last, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(form->last->hasFocus());
    EXPECT_EQ(lastReturned.count(), 0);
}

TYPED_TEST(EnterNavigationTest, EnterInAGridSelectsTheNextColumnOfTheSameRow) {
    auto *form = this->form;
    zgrid::DBGrid *grid = form->grid;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ASSERT_EQ(this->query.currentRow(), 1);
    for (int expected : {1, 2, 0, 1}) { // after the last of three columns comes the first
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->selectedIndex(), expected);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(grid->currentIndex().column(), expected);
        EXPECT_TRUE(grid->hasFocus());
    }
    EXPECT_EQ(this->query.currentRow(), 1);
}

TYPED_TEST(EnterNavigationTest, EnterInAMemoBreaksTheLine) {
    auto *form = this->form;
    form->memo->setFocus();
    QTest::keyClicks(form->memo, QStringLiteral("ab"));
    QTest::keyClick(form->memo, Qt::Key_Return);
    QTest::keyClicks(form->memo, QStringLiteral("c"));
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("ab\nc"));
    EXPECT_TRUE(form->memo->hasFocus());
}

TYPED_TEST(EnterNavigationTest, OtherCharactersReachTheControl) {
    auto *form = this->form;
    form->edit->setFocus();
    QTest::keyClicks(form->edit, QStringLiteral("12a"));
    EXPECT_EQ(form->edit->text(), QStringLiteral("12a"));
    EXPECT_TRUE(form->edit->hasFocus());
}

// A dialog the form opens is a window of its own: Enter in it presses its default button, and
// the form's focus stays where it was.
TYPED_TEST(EnterNavigationTest, EnterInADialogOfTheFormPressesItsDefaultButton) {
    auto *form = this->form;
    form->edit->setFocus();
    QDialog dialog(form);
    auto *field = new QLineEdit(&dialog);
    auto *other = new QPushButton(QStringLiteral("Outro"), &dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(other);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(other, &QPushButton::clicked, &dialog, &QDialog::reject);
    bool reached = false;
    QWidget *formFocus = nullptr; // the form's focus right after Enter
    ztest::whenModal<QDialog>([&](QDialog *shown) {
        reached = true;
        QApplication::setActiveWindow(shown);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        formFocus = form->focusWidget();
        if (shown->isVisible()) {
            shown->done(-1); // Enter went elsewhere: end the test's wait
        }
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(reached);
    EXPECT_EQ(formFocus, form->edit) << "the form behind moved its focus";
}

// Esc: single and consultation forms close through B_Sair, whatever its handler is now.
template <typename Base>
class EscTest : public testing::Test {};
using EscForms = testing::Types<TF_Single_Form5, TF_Consult_Form5>;
TYPED_TEST_SUITE(EscTest, EscForms);

TYPED_TEST(EscTest, EscClosesTheFormThroughSair) {
    zui::Application app;
    auto *form = zui::create<FieldsForm<TypeParam>>(app.window());
    showActive(form);
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_Escape);
    EXPECT_EQ(form->sairClicks, 1);
    EXPECT_FALSE(form->isVisible());

    // Esc in the memo as well, and with B_Sair bound elsewhere the other handler runs.
    showActive(form);
    int other = 0;
    form->B_Sair->setOnClick([&](QObject *) { ++other; });
    form->memo->setFocus();
    QTest::keyClick(form->memo, Qt::Key_Escape);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(form->sairClicks, 1);
    EXPECT_TRUE(form->isVisible());
    delete form;
}

TEST(SingleForm, GlobalsFollowCreationShowingAndDestruction) {
    zui::Application app;
    vNomeFormularioAtivo.clear();
    vFormularioCriado = false;
    auto *first = zui::create<TF_Single_Form5>(app.window(), QStringLiteral("F_Primeiro"));
    EXPECT_TRUE(vFormularioCriado);
    EXPECT_TRUE(vNomeFormularioAtivo.isEmpty());
    first->show();
    EXPECT_EQ(vNomeFormularioAtivo, QStringLiteral("F_Primeiro"));

    auto *second = zui::create<TF_Consult_Form5>(app.window(), QStringLiteral("F_Segundo"));
    second->show();
    EXPECT_EQ(vNomeFormularioAtivo, QStringLiteral("F_Segundo"));
    // Destroying the first form clears the name, although another was shown since.
    first->release();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vNomeFormularioAtivo.isEmpty());
    second->show();
    delete second; // deleted without release: the base step still runs
    EXPECT_TRUE(vNomeFormularioAtivo.isEmpty());
}

// A derived handler of the same name replaces the base one on the button the base bound.
class DerivedHandlers : public TF_Consult_Form5 {
public:
    using TF_Consult_Form5::TF_Consult_Form5;
    void FormCreate(QObject *Sender) override {
        TF_Consult_Form5::FormCreate(Sender);
        log << QStringLiteral("create ") + edit->objectName(); // the derived part is built
    }
    void B_LocalizaClick(QObject *Sender) override {
        TF_Consult_Form5::B_LocalizaClick(Sender);
        log << QStringLiteral("search");
    }
    QLineEdit *edit = [this] {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edBusca"));
        e->setGeometry(10, 45, 100, 21);
        return e;
    }();
    QStringList log;
};

TEST(ConsultForm, LocalizarTakesTheFocusBeforeTheDerivedSearch) {
    zui::Application app;
    auto *form = zui::create<DerivedHandlers>(app.window(), QStringLiteral("F_Busca"));
    QObject::connect(form->edit, &QLineEdit::editingFinished, form,
                     [form] { form->log << QStringLiteral("exit"); });
    showActive(form);
    form->edit->setFocus();
    QTest::keyClicks(form->edit, QStringLiteral("costela")); // a line edit finishes only edits
    QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"create edBusca", "exit", "search"}));
    EXPECT_EQ(form->focusWidget(), nullptr);
    delete form;
}

TEST(ConsultForm, LayoutOfTheToolBar) {
    zui::Application app;
    auto *form = zui::create<TF_Consult_Form5>(app.window());
    showActive(form);
    struct Placed {
        zelta::ToolBarButton *button;
        int left;
        bool visible;
        const char *caption;
    };
    // B_Sair after the 1-pixel separator, the 8-wide divider, then 65 per button.
    const Placed placed[] = {
        {form->B_Sair, 1, true, "&Sair"},          {form->B_Localiza, 74, true, "&Localizar"},
        {form->b_detalhe, 139, true, "&Detalhes"}, {form->b_imprime, 204, true, "&Imprime"},
        {form->b_grafico, 269, false, "&Gráfico"},
    };
    for (const Placed &p : placed) {
        EXPECT_EQ(p.button->isVisible(), p.visible) << p.caption;
        EXPECT_EQ(p.button->text(), QString::fromUtf8(p.caption));
        EXPECT_EQ(p.button->size(), QSize(65, 26)) << p.caption;
        if (p.visible) {
            EXPECT_EQ(p.button->x(), p.left) << p.caption;
        }
    }
    EXPECT_EQ(form->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_FALSE(form->B_Localiza->showHint());
    EXPECT_TRUE(form->b_detalhe->showHint());
    EXPECT_EQ(form->Panel_ToolBar->geometry(), QRect(0, 0, form->width(), 37));
    EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 5, form->width(), 30));
    delete form;
}

} // namespace
