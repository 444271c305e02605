// The first-generation dialog: the caller's own statement with its :WordSearch parameter, the
// three pattern modes, the full row kept on accepting, and the title-click sort that toggles
// between ascending and descending and recovers from a statement that fails.
#include "lookup/TF_PesquisaGlobal.h"

#include "LookupFixture.h"
#include "lookup/LookupGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Form = TF_PesquisaGlobal;

class PesquisaGlobalTest : public LookupFixture {
protected:
    QVariant open(const std::function<void(Form &)> &steps) {
        QVariant result = QStringLiteral("not returned");
        EXPECT_TRUE(drive<Form>(steps, [&] { result = form.Open(); }));
        return result;
    }

    void prepare(const QString &sql, bool wordSearch) {
        form.Query->sql().clear();
        form.Query->sql().add(sql);
        form.ResultField = 2;
        form.WordSearch = wordSearch;
    }

    static void clickTitle(Form &f, int column) {
        QHeaderView *titles = f.DBGrid1->horizontalHeader();
        const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }

    Form form{app.window()};
};

constexpr const char *kFiltered =
    "SELECT CODIGO, NOME FROM PESSOA WHERE Upper(NOME) LIKE :WordSearch ORDER BY CODIGO";

TEST_F(PesquisaGlobalTest, PatternModesFillTheCallersParameter) {
    prepare(kFiltered, true);
    form.ensureContents(); // as an earlier use leaves them
    form.Word_Search->setText("left from before");
    const QVariant result = open([](Form &f) {
        EXPECT_EQ(f.Word_Search->text(), ""); // emptied at every show
        EXPECT_EQ(f.Query->paramByName("WordSearch").asString(), "%%");
        EXPECT_EQ(f.Query->recordCount(), 7);
        EXPECT_EQ(focused(), f.Word_Search);
        const struct {
            QRadioButton *mode;
            const char *typed;
            const char *pattern;
            QStringList codes;
        } cases[] = {
            {f.RadioButton1, " souza ", "%SOUZA%", {"2", "7"}},
            {f.RadioButton2, "maria", "MARIA%", {"4", "5"}},
            {f.RadioButton3, "x", "%X", {"5"}}, // one row: no accept in this dialog
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.pattern);
            c.mode->setChecked(true);
            f.Word_Search->setText(c.typed);
            f.B_Pesquisa->click();
            EXPECT_EQ(f.Query->paramByName("WordSearch").asString(), c.pattern);
            EXPECT_EQ(column(*f.Query, 0), c.codes);
            EXPECT_TRUE(f.isVisible());
        }
        // Enter in the panel searches, then the grid has the focus; Enter there accepts.
        f.RadioButton1->setChecked(true);
        f.Word_Search->setText("ana");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        EXPECT_EQ(focused(), f.DBGrid1);
        EXPECT_EQ(column(*f.Query, 0), (QStringList{"1", "2"}));
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "ana souza");
    EXPECT_EQ(form.GetResults(1).toString(), "2");
    EXPECT_EQ(form.GetResults(2).toString(), "ana souza");
    EXPECT_THROW(form.GetResults(3), std::out_of_range);
    EXPECT_FALSE(form.Query->active());

    // Cancelling returns null and keeps the last accepted row; Esc in the search box does
    // nothing, as the form has no menu of its own.
    const QVariant cancelled = open([](Form &f) {
        QTest::keyClick(f.Word_Search, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_EQ(form.GetResults(2).toString(), "ana souza");
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelHidesAndF3DoesNothing) {
    prepare("SELECT CODIGO, NOME FROM PESSOA ORDER BY CODIGO", false);
    const QVariant result = open([](Form &f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(focused(), f.DBGrid1);
        QTest::keyClick(f.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(f.Query->recordCount(), 7);
        f.DBGrid1->selectRow(0);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "ANA SILVA");
}

TEST_F(PesquisaGlobalTest, TitleClickTogglesTheOrderAndKeepsFilterAndParameter) {
    prepare(kFiltered, true);
    open([](Form &f) {
        f.Word_Search->setText("a");
        f.B_Pesquisa->click();
        ASSERT_EQ(f.Query->recordCount(), 6);
        clickTitle(f, 1);
        EXPECT_EQ(f.Query->sql().count(), 1); // one line now
        EXPECT_EQ(f.Query->sql().at(0),
                  "SELECT CODIGO, NOME FROM PESSOA  where Upper(NOME) LIKE :WordSearch "
                  "order by \"NOME\" ASC /* ORDER ASC */");
        EXPECT_EQ(f.Query->paramByName("WordSearch").asString(), "%A%");
        EXPECT_EQ(column(*f.Query, 0), (QStringList{"1", "7", "3", "4", "5", "2"}));
        clickTitle(f, 1);
        EXPECT_TRUE(f.Query->sql().at(0).endsWith("order by \"NOME\" DESC /* ORDER DESC */"));
        EXPECT_EQ(column(*f.Query, 0), (QStringList{"2", "5", "4", "3", "7", "1"}));
        clickTitle(f, 1);
        EXPECT_EQ(column(*f.Query, 0).first(), "1");
        clickTitle(f, 0);
        EXPECT_TRUE(f.Query->sql().at(0).endsWith("order by \"CODIGO\" ASC /* ORDER ASC */"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobalTest, FailingSortTellsTheUserAndPutsTheStatementBack) {
    // The second NOME is known to the grid as NOME_1, a name the statement does not have.
    const QString sql = QStringLiteral("SELECT NOME, NOME FROM PESSOA");
    prepare(sql, false);
    QString message;
    open([&](Form &f) {
        ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->accept();
        });
        clickTitle(f, 1);
        EXPECT_EQ(message, "Erro no filtro!");
        EXPECT_EQ(f.Query->sql().text(), sql + "\r\n");
        EXPECT_TRUE(f.Query->active());
        EXPECT_EQ(f.Query->recordCount(), 7);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The widgets wait for the first use; a show that comes without an Open builds them first.
TEST_F(PesquisaGlobalTest, WidgetsAreBuiltAtTheFirstUseEvenADirectShow) {
    EXPECT_EQ(form.DBGrid1, nullptr);
    prepare(QStringLiteral("SELECT CODIGO, NOME FROM PESSOA"), false);
    form.show();
    ASSERT_NE(form.DBGrid1, nullptr);
    EXPECT_EQ(form.DBGrid1->model()->rowCount(), 7) << "the show step ran on the built grid";
    QHeaderView *titles = form.DBGrid1->horizontalHeader();
    form.hide();
    form.show();
    EXPECT_EQ(form.DBGrid1->horizontalHeader(), titles) << "built once";
    form.hide();
}

} // namespace
