// The multi-selection lookup driven as a user drives it: the parameters a caller fills, the
// show step's search, ticks in the check-box column, the situation boxes, and the list Open
// returns.
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "LookupFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

using Form = TF_PesquisaGlobal5Report;
using zlookup::SelectionGrid;

// Five products, two of them inactive; SEL comes from the caller's SQL.
constexpr const char *kProducts =
    "SELECT 0 AS SEL, CODIGO, NOME, GRUPO, ATIVO FROM PRODUTO ORDER BY CODIGO";

class PesquisaGlobal5ReportTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec("CREATE TABLE PRODUTO (CODIGO NUMBER(6), NOME VARCHAR2(40), GRUPO VARCHAR2(10), "
             "ATIVO NUMBER(1))");
        const char *rows[] = {"1, 'ARROZ', 'GRAOS', 1", "2, 'ARROZ INTEGRAL', 'GRAOS', 1",
                              "3, 'FEIJAO', 'GRAOS', 0", "4, 'FARINHA', 'MOIDOS', 1",
                              "5, 'MILHO', 'GRAOS', 0"};
        for (const char *row : rows) {
            exec(QStringLiteral("INSERT INTO PRODUTO VALUES (%1)").arg(QString::fromUtf8(row)));
        }
    }

    // A multi-selection on the products; ResultField 1 gives their CODIGO.
    void multiProducts() {
        form.parametrosPesquisa.Sql = kProducts;
        form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }

    // Runs Open with `steps` inside the dialog, which must show.
    std::unique_ptr<QStringList> open(const std::function<void(Form &)> &steps) {
        std::unique_ptr<QStringList> result;
        EXPECT_TRUE(drive<Form>(steps, [&] { result = form.Open(); }));
        return result;
    }

    // Runs Open where it must fail before showing; a window that shows anyway is closed (and
    // the test fails) by a watcher that ends with this call.
    std::unique_ptr<QStringList> openUnshown() {
        QTimer watch;
        bool shown = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *modal = qobject_cast<Form *>(QApplication::activeModalWidget())) {
                shown = true;
                modal->reject();
            }
        });
        watch.start(10);
        auto result = form.Open();
        EXPECT_FALSE(shown);
        return result;
    }

    // Ticks or unticks query row `row` as a click on its check box does.
    static void tick(Form &f, int row, bool on) {
        QAbstractItemModel *model = f.cxGrid1->model();
        for (int v = 0; v < model->rowCount(); ++v) {
            if (f.cxGrid1->queryRow(v) == row) {
                ASSERT_TRUE(model->setData(model->index(v, SelectionGrid::kCheckColumn),
                                           on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
                return;
            }
        }
        ADD_FAILURE() << "row " << row << " is not in the grid";
    }

    static QStringList sel(Form &f) { return column(*f.Query, 0); }

    static void search(Form &f, const QString &text) {
        f.Word_Search->setText(text);
        f.Pesquisar1->trigger();
    }

    Form form{app.window()};
};

TEST_F(PesquisaGlobal5ReportTest, OpenBuildsTheGridAndTheListsAfterTheRemovals) {
    multiProducts();
    auto list = open([](Form &f) {
        EXPECT_EQ(f.Query->sql().lines(),
                  (QStringList{"SELECT T.*  FROM (", kProducts, ") T ", "/* Clausula WHERE */",
                               "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
                               "/* Clausula ORDER BY */", " AND ATIVO = 1 "}));
        EXPECT_EQ(f.parametrosPesquisa.nomeCampoAtivo, "ATIVO"); // found in the SQL
        // SEL and ATIVO are gone from the list; DefaultField 2 is the second data column.
        EXPECT_EQ(f.ComboBox1->count(), 3);
        EXPECT_EQ(f.ComboBox1->itemText(0), "CODIGO");
        EXPECT_EQ(f.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(f.ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(f.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(f.pnlAtivo->isVisible());
        EXPECT_FALSE(f.chkInativos->isChecked());
        EXPECT_EQ(column(*f.Query, 1), (QStringList{"1", "2", "4"})); // active only
        EXPECT_FALSE(f.cxGrid1->isColumnHidden(SelectionGrid::kCheckColumn));
        EXPECT_EQ(f.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), "");
        EXPECT_EQ(f.cxGrid1->model()->headerData(1, Qt::Horizontal).toString(), "CODIGO");
        for (int c = 1; c <= SelectionGrid::kSituationColumn; ++c) {
            EXPECT_EQ(f.cxGrid1->isColumnHidden(c), c > 3) << "grid column " << c;
        }
        EXPECT_FALSE(f.cxGrid1->autoWidth()); // four entries, SEL counted
        // The hidden column grdAtivo carries the situation for the drawing rule.
        const int grdAtivo = SelectionGrid::columnIndex(QStringLiteral("grdAtivo"));
        EXPECT_TRUE(f.cxGrid1->isColumnHidden(grdAtivo));
        EXPECT_EQ(f.cxGrid1->displayText(grdAtivo, 0), "1");
        EXPECT_EQ(SelectionGrid::columnIndex(QStringLiteral("grdColunSelecionado")),
                  SelectionGrid::kCheckColumn);
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(focused(), f.Word_Search);
    });
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(form.Query->active());
    // Cancelling reset the parameters.
    EXPECT_TRUE(form.parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(form.parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(form.parametrosPesquisa.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(form.parametrosPesquisa.DefaultOperator.toInt(), 3);

    // So a second Open without parameters runs an empty SQL: no window, no message, no list.
    EXPECT_EQ(openUnshown(), nullptr);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, WithoutMultiSelectionReturnsTheCurrentRowsColumn) {
    form.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM PRODUTO ORDER BY CODIGO";
    form.parametrosPesquisa.ResultField = 2;
    form.parametrosPesquisa.DefaultField = 1;
    auto list = open([](Form &f) {
        EXPECT_FALSE(f.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(f.pnlAtivo->isVisible());
        EXPECT_TRUE(f.cxGrid1->isColumnHidden(SelectionGrid::kCheckColumn));
        EXPECT_FALSE(f.cxGrid1->isColumnHidden(2));
        EXPECT_TRUE(f.cxGrid1->isColumnHidden(3));
        EXPECT_TRUE(f.cxGrid1->autoWidth()); // two entries share the width
        EXPECT_EQ(f.ComboBox1->currentText(), "CODIGO");
        EXPECT_EQ(f.Query->recordCount(), 5);
        f.Query->moveTo(3);
        f.OK1->trigger();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList{"FARINHA"});
    EXPECT_EQ(form.parametrosPesquisa.ResultField.toInt(), 1); // reset after OK too
}

TEST_F(PesquisaGlobal5ReportTest, TickedRowsComeBackInQueryOrderAndUntickedGiveAnEmptyList) {
    // None ticked: an empty list, not none.
    multiProducts();
    auto list = open([](Form &f) { f.B_OK->click(); });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());

    // Ticked bottom-up, with the grid sorted on NOME descending: still in the query's order.
    multiProducts();
    form.parametrosPesquisa.ResultField = 2; // the second column after SEL
    list = open([](Form &f) {
        f.cxGrid1->sortByColumn(2, Qt::DescendingOrder);
        EXPECT_EQ(f.cxGrid1->queryRow(0), 2); // FARINHA first on screen
        tick(f, 2, true);
        tick(f, 0, true);
        tick(f, 1, true);
        tick(f, 1, false);
        EXPECT_EQ(sel(f), (QStringList{"1", "0", "1"}));
        f.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (QStringList{"ARROZ", "FARINHA"}));

    // One row in the result: returned though unticked.
    multiProducts();
    form.Word_Search->setText("FARI");
    list = open([](Form &f) {
        EXPECT_EQ(f.Query->recordCount(), 1);
        EXPECT_EQ(sel(f), QStringList{"0"});
        f.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList{"4"});
}

TEST_F(PesquisaGlobal5ReportTest, FirstSearchNeverAcceptsButAUsersSearchOfOneRowDoes) {
    multiProducts();
    form.ensureContents(); // the search text an earlier use leaves
    form.Word_Search->setText("INTEGRAL");
    auto list = open([](Form &f) {
        EXPECT_TRUE(f.isVisible()); // one row, yet open
        EXPECT_EQ(column(*f.Query, 2), QStringList{"ARROZ INTEGRAL"});
        search(f, "FEIJ"); // inactive: nothing under "Ativos"
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Query->recordCount(), 0);
        search(f, "MOI"); // no GRUPO search: NOME has no MOI
        EXPECT_TRUE(f.isVisible());
        f.ComboBox1->setCurrentText("GRUPO");
        search(f, "MOI");
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList{"4"});
}

TEST_F(PesquisaGlobal5ReportTest, ASearchLosesTheTicks) {
    multiProducts();
    auto list = open([](Form &f) {
        search(f, "ARROZ");
        ASSERT_EQ(f.Query->recordCount(), 2);
        tick(f, 0, true);
        tick(f, 1, true);
        search(f, "ARROZ");
        EXPECT_EQ(sel(f), (QStringList{"0", "0"}));
        f.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, SelectAllClearAllAndInvertKeepTheCurrentRow) {
    multiProducts();
    auto list = open([](Form &f) {
        f.chkInativos->click(); // both boxes: every row
        ASSERT_EQ(f.Query->recordCount(), 5);
        f.Query->moveTo(3);
        tick(f, 1, true);
        f.Query->moveTo(3);
        f.b_InverterSelecao->click();
        EXPECT_EQ(sel(f), (QStringList{"1", "0", "1", "1", "1"}));
        EXPECT_EQ(f.Query->currentRow(), 3);
        f.b_DesmarcarTodos->click();
        EXPECT_EQ(sel(f), (QStringList{"0", "0", "0", "0", "0"}));
        f.b_SelecionarTodos->click();
        EXPECT_EQ(sel(f), (QStringList{"1", "1", "1", "1", "1"}));
        EXPECT_EQ(f.Query->currentRow(), 3);
        tick(f, 0, false);
        f.B_OK->click();
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (QStringList{"2", "3", "4", "5"}));
}

TEST_F(PesquisaGlobal5ReportTest, DoubleClickTicksTheCurrentRowAndAccepts) {
    multiProducts();
    auto list = open([](Form &f) {
        tick(f, 0, true);
        f.Query->moveTo(2);
        f.cxGrid1DBTableView1DblClick(f.cxGrid1);
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (QStringList{"1", "4"}));
}

TEST_F(PesquisaGlobal5ReportTest, SituationBoxesFilterAndColourTheRows) {
    multiProducts();
    auto list = open([this](Form &f) {
        ASSERT_EQ(f.Query->recordCount(), 3);
        // Both boxes, then only "Inativos".
        f.chkInativos->click();
        EXPECT_EQ(f.Query->recordCount(), 5);
        f.chkAtivos->click();
        EXPECT_EQ(column(*f.Query, 1), (QStringList{"3", "5"}));
        EXPECT_EQ(f.Query->sql().lines().last(), " AND ATIVO = 0 ");
        // Unticking the last box asks for one and leaves the rows.
        bool asked = false;
        ztest::whenModal<QMessageBox>([&](QMessageBox *box) {
            asked = true;
            EXPECT_EQ(box->text(), "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
            box->accept();
        });
        f.chkInativos->click();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(f.chkInativos->isChecked());
        EXPECT_EQ(column(*f.Query, 1), (QStringList{"3", "5"}));
        EXPECT_TRUE(errors.isEmpty());
        // Both: no situation condition; inactive rows in red, the selected row highlighted.
        f.chkAtivos->click();
        EXPECT_EQ(f.Query->sql().lines().last(), " AND ATIVO = 1 ");
        f.chkInativos->click();
        EXPECT_EQ(f.Query->sql().lines().last(), "");
        ASSERT_EQ(f.Query->recordCount(), 5);
        struct Cell {
            int row;
            bool selected;
            QColor font;
            QColor brush;
        };
        const QColor grid(Qt::lightGray);
        for (const Cell &c : {Cell{0, false, Qt::black, grid}, Cell{2, false, Qt::red, grid},
                              Cell{2, true, Qt::white, QColor(10, 36, 106)}}) {
            zlookup::CellCanvas canvas{Qt::blue, grid};
            bool done = true;
            f.cxGrid1DBTableView1CustomDrawCell(f.cxGrid1, canvas, {c.row, c.selected}, done);
            EXPECT_EQ(canvas.fontColor, c.font) << "row " << c.row;
            EXPECT_EQ(canvas.brush.color(), c.brush) << "row " << c.row;
            EXPECT_FALSE(done);
        }
        f.B_Cancela->click();
    });
    EXPECT_EQ(list, nullptr);
    // Without a situation column nothing is red.
    form.parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM PRODUTO";
    open([](Form &f) {
        EXPECT_FALSE(f.pnlAtivo->isVisible());
        zlookup::CellCanvas canvas{Qt::blue, Qt::white};
        bool done = false;
        f.cxGrid1DBTableView1CustomDrawCell(f.cxGrid1, canvas, {2, false}, done);
        EXPECT_EQ(canvas.fontColor, QColor(Qt::black));
    });
}

TEST_F(PesquisaGlobal5ReportTest, AtivoInsideAWordTurnsTheFilterOnAndTheFirstSearchFails) {
    form.parametrosPesquisa.Sql = "SELECT CODIGO, NOME AS NOME_INATIVOS FROM PRODUTO";
    auto list = open([this](Form &f) {
        EXPECT_TRUE(f.pnlAtivo->isVisible());
        EXPECT_EQ(errors.size(), 1); // no ATIVO column: the database rejects the search
        EXPECT_FALSE(f.Query->active());
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(list, nullptr);
}

TEST_F(PesquisaGlobal5ReportTest, MoreColumnsThanTheGridTakesFailOpenQuietly) {
    const QString nine = "CODIGO C1, CODIGO C2, CODIGO C3, CODIGO C4, CODIGO C5, CODIGO C6, "
                         "CODIGO C7, CODIGO C8, CODIGO C9";
    struct Case {
        bool multi;
        QString columns;
        bool shown;
    };
    for (const Case &c : {Case{true, "0 AS SEL, " + nine + ", CODIGO C10", true},
                          Case{true, "0 AS SEL, " + nine + ", CODIGO C10, CODIGO C11", false},
                          Case{false, nine + ", CODIGO C10", true},
                          Case{false, nine + ", CODIGO C10, CODIGO C11", false}}) {
        form.parametrosPesquisa.Sql = "SELECT " + c.columns + " FROM PRODUTO";
        form.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        std::unique_ptr<QStringList> list;
        if (c.shown) {
            list = open([](Form &f) {
                for (int col = 1; col <= SelectionGrid::kLastDataColumn; ++col) {
                    EXPECT_FALSE(f.cxGrid1->isColumnHidden(col)) << col;
                }
            });
        } else {
            list = openUnshown();
        }
        EXPECT_EQ(list, nullptr) << c.columns.toStdString();
        EXPECT_TRUE(form.parametrosPesquisa.Sql.isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
