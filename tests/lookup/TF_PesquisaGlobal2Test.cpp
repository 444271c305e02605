// Where the predecessor dialog differs from the current one: operator order, the search button
// in the panel, ROWID kept, no automatic accept, Enter anywhere in the panel.
#include "lookup/TF_PesquisaGlobal2.h"

#include "LookupFixture.h"
#include "lookup/LookupGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Form = TF_PesquisaGlobal2;

// Each test passes open() a lambda that checks and operates the dialog while the form's modal Open
// call is running, and open() hands back what Open returned. A test therefore checks two things:
// the widgets and query from inside the lambda, and the accepted or cancelled value after it. The
// form belongs to the fixture, so both places see the same object.
class PesquisaGlobal2Test : public LookupFixture {
protected:
    QVariant open(const std::function<void(Form &)> &steps, pgStyle style = pgWordSearch,
                  const QString &sql = kPeople) {
        // A non-null start value keeps a cancelled dialog, which gives null, distinct from an Open
        // that never assigned its result.
        QVariant result = QStringLiteral("not returned");
        EXPECT_TRUE(drive<Form>(steps, [&] { result = form.Open(sql, 2, 2, 1, style); }));
        return result;
    }

    Form form{app.window()};
};

TEST_F(PesquisaGlobal2Test, ContendoFirstAndTheButtonInThePanelAlwaysEnabled) {
    open([](Form &f) {
        EXPECT_EQ(f.ComboBox2->currentText(), "Contendo"); // DefaultOperator 1
        EXPECT_EQ(f.ComboBox2->itemText(1), "Iniciado");
        EXPECT_EQ(f.Query->sql().count(), 5); // no order column
        EXPECT_EQ(f.B_Pesquisa->parentWidget(), f.Panel1);
        EXPECT_EQ(f.Pesquisar1->text(), "&Pesquisar");
        // Emptied first, because an empty box is the state in which TF_PesquisaGlobal5 disables
        // its search button.
        f.Word_Search->clear();
        EXPECT_TRUE(f.B_Pesquisa->isEnabled());
        EXPECT_EQ(focused(), f.Word_Search);
    });
}

TEST_F(PesquisaGlobal2Test, OneRowIsNotAcceptedAndEnterInThePanelSearchesThenGoesToTheGrid) {
    const QVariant result = open([](Form &f) {
        f.RadioMaiuscula->setChecked(true);
        f.Word_Search->setText("silva");
        f.ComboBox2->setFocus();
        // Sent to the operator list, not the text box, to show that Enter searches from elsewhere
        // in the panel.
        QTest::keyClick(f.ComboBox2, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Query->sql().at(4), "WHERE Upper(\"NOME\") LIKE :ValorPesquisa");
        EXPECT_EQ(column(*f.Query, 0), QStringList{"1"});
        EXPECT_EQ(focused(), f.DBGrid1);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "ANA SILVA"); // ResultField 2
}

TEST_F(PesquisaGlobal2Test, RowidStaysInTheGridAndTheColumnList) {
    open(
        [](Form &f) {
            EXPECT_EQ(f.ComboBox1->itemText(0), "ROWID");
            // Default field 2 counts ROWID as 1, so it lands on NOME.
            EXPECT_EQ(f.ComboBox1->currentText(), "NOME");
            EXPECT_FALSE(f.DBGrid1->isColumnHidden(0));
        },
        pgWordSearch, "SELECT ROWID, NOME FROM PESSOA");
}

TEST_F(PesquisaGlobal2Test, SingleStyleFocusesTheGridAndCancelReturnsNull) {
    const QVariant result = open(
        [](Form &f) {
            EXPECT_FALSE(f.Panel1->isVisible());
            EXPECT_FALSE(f.Pesquisar1->isEnabled());
            EXPECT_EQ(focused(), f.DBGrid1);
            QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
        },
        pgSingle);
    EXPECT_TRUE(result.isNull());
}

} // namespace
