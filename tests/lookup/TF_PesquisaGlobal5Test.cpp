// The current lookup dialog driven as a user drives it: searches typed in the box, keys where
// the focus is, title clicks, and the value Open returns.
#include "lookup/TF_PesquisaGlobal5.h"

#include "LookupFixture.h"
#include "lookup/LookupGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using Form = TF_PesquisaGlobal5;

class PesquisaGlobal5Test : public LookupFixture {
protected:
    // Opens the dialog on the people ordered by code, runs `steps` inside it and returns what
    // Open returned.
    QVariant open(const std::function<void(Form &)> &steps, pgStyle style = pgWordSearch,
                  int defaultField = 2, int defaultOperator = 1, const QString &sql = kPeople,
                  const QString &orderField = QStringLiteral("CODIGO")) {
        QVariant result = QStringLiteral("not returned");
        const bool reached = drive<Form>(steps, [&] {
            result = form.Open(sql, 1, defaultField, defaultOperator, style, orderField);
        });
        EXPECT_TRUE(reached);
        return result;
    }

    // Chooses the search in the panel as a user does and types the text.
    static void choose(Form &f, const QString &column, const QString &op, QRadioButton *mode,
                       const QString &text) {
        f.ComboBox1->setCurrentText(column);
        f.ComboBox2->setCurrentText(op);
        mode->setChecked(true);
        // Inserted rather than typed key by key: the test keyboard knows no accented letters.
        f.Word_Search->selectAll();
        f.Word_Search->insert(text);
    }

    Form form{app.window()};
};

TEST_F(PesquisaGlobal5Test, OpenWrapsTheCallersSqlBetweenMarkersAndStartsOnTheDefaults) {
    const QVariant result = open([](Form &f) {
        EXPECT_EQ(f.Query->sql().lines(),
                  (QStringList{"SELECT * FROM (", kPeople, ")", "/* Clausula WHERE */",
                               "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
        EXPECT_EQ(f.Query->recordCount(), 7);
        EXPECT_EQ(f.ComboBox1->count(), 3);
        EXPECT_EQ(f.ComboBox1->currentText(), "NOME"); // DefaultField 2
        EXPECT_EQ(f.ComboBox2->currentText(), "Iniciado");
        EXPECT_EQ(f.ComboBox2->count(), 9);
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_TRUE(f.B_Localiza->isVisible());
        EXPECT_TRUE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(focused(), f.Word_Search);
        EXPECT_EQ(f.windowTitle(), "Pesquisa ");
    });
    EXPECT_TRUE(result.isNull()); // closed without accepting
    EXPECT_FALSE(form.Query->active());

    // No order column: no sixth line; a blank one counts as none.
    open([](Form &f) { EXPECT_EQ(f.Query->sql().count(), 5); }, pgWordSearch, 1, 1, kPeople,
         QStringLiteral("  "));
}

struct SearchCase {
    const char *name;
    const char *column;
    const char *op;
    int mode; // 0 Maiúsculas, 1 Minúsculas, 2 Idêntico
    const char *typed;
    const char *whereLine;
    const char *bound;    // the value of :ValorPesquisa
    QStringList codes;    // rows left in the grid, when the search does not close the dialog
    const char *accepted; // code returned when exactly one row closes it, else nullptr
};

// The fixture's names: 1 ANA SILVA, 2 ana souza, 3 JOÃO D'ÁVILA, 4 MARIA 50%, 5 MARIA_X,
// 6 Bruno, 7 Carla Souza.
const SearchCase kSearches[] = {
    {"upper folds typed a-z",
     "NOME",
     "Iniciado",
     0,
     "ana",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "ANA%",
     {"1", "2"},
     nullptr},
    {"lower folds typed A-Z",
     "NOME",
     "Finalizado",
     1,
     "SOUZA",
     "WHERE Lower(\"NOME\") LIKE :ValorPesquisa",
     "%souza",
     {"2", "7"},
     nullptr},
    {"exact keeps the case",
     "NOME",
     "Iniciado",
     2,
     "ana",
     "WHERE \"NOME\" LIKE :ValorPesquisa",
     "ana%",
     {},
     "2"},
    {"containing",
     "NOME",
     "Contendo",
     0,
     "silva",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "%SILVA%",
     {},
     "1"},
    {"value trimmed",
     "NOME",
     "Iniciado",
     0,
     "  ana  ",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "ANA%",
     {"1", "2"},
     nullptr},
    // Accented letters are not folded: "ã" typed does not meet the column's upper-case "Ã".
    {"accented lower-case kept",
     "NOME",
     "Iniciado",
     0,
     "joão",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "JOãO%",
     {},
     nullptr},
    {"accented typed as stored",
     "NOME",
     "Iniciado",
     0,
     "JOÃO",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "JOÃO%",
     {},
     "3"},
    // The apostrophe is data: the SQL line stays the same.
    {"apostrophe",
     "NOME",
     "Contendo",
     2,
     "D'ÁVILA",
     "WHERE \"NOME\" LIKE :ValorPesquisa",
     "%D'ÁVILA%",
     {},
     "3"},
    // The user's own wildcards keep their meaning: '_' stands for any one character.
    {"underscore is a wildcard",
     "NOME",
     "Iniciado",
     0,
     "maria_",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "MARIA_%",
     {"4", "5"},
     nullptr},
    {"percent is a wildcard",
     "NOME",
     "Contendo",
     0,
     "50%",
     "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
     "%50%%",
     {},
     "4"},
    {"equal on a number column",
     "CODIGO",
     "=",
     2,
     "6",
     "WHERE \"CODIGO\" = :ValorPesquisa",
     "6",
     {},
     "6"},
    {"greater compares numbers",
     "CODIGO",
     ">",
     2,
     "5",
     "WHERE \"CODIGO\" > :ValorPesquisa",
     "5",
     {"6", "7"},
     nullptr},
    {"less or equal",
     "CODIGO",
     "<=",
     2,
     "2",
     "WHERE \"CODIGO\" <= :ValorPesquisa",
     "2",
     {"1", "2"},
     nullptr},
    {"less", "CODIGO", "<", 2, "2", "WHERE \"CODIGO\" < :ValorPesquisa", "2", {}, "1"},
    {"greater or equal",
     "CODIGO",
     ">=",
     2,
     "7",
     "WHERE \"CODIGO\" >= :ValorPesquisa",
     "7",
     {},
     "7"},
    {"different",
     "CIDADE",
     "<>",
     0,
     "curitiba",
     "WHERE Upper(\"CIDADE\") <> :ValorPesquisa",
     "CURITIBA",
     {"2", "3", "5", "7"},
     nullptr},
    {"nothing found",
     "NOME",
     "=",
     0,
     "zé",
     "WHERE Upper(\"NOME\") = :ValorPesquisa",
     "Zé",
     {},
     nullptr},
};

TEST_F(PesquisaGlobal5Test, SearchTable) {
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        QString bound;
        QStringList rows;
        int current = -2;
        const QVariant result = open([&](Form &f) {
            QRadioButton *modes[] = {f.RadioMaiuscula, f.RadioMinuscula, f.RadioIdentico};
            choose(f, c.column, c.op, modes[c.mode], c.typed);
            f.B_Localiza->click();
            lines = f.Query->sql().lines();
            bound = f.Query->paramByName("ValorPesquisa").asString();
            rows = column(*f.Query, 0);
            current = f.Query->currentRow();
        });
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        errors.clear();
        // The markers stay, in order, with the WHERE line right after the first.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines.at(3), "/* Clausula WHERE */");
        EXPECT_EQ(lines.at(4), c.whereLine);
        EXPECT_EQ(lines.at(5), "/* Clausula ORDER BY */");
        EXPECT_EQ(bound, QString::fromUtf8(c.bound));
        if (c.accepted != nullptr) {
            EXPECT_EQ(result.toString(), c.accepted);
        } else {
            EXPECT_TRUE(result.isNull());
            EXPECT_EQ(rows, c.codes);
            EXPECT_EQ(current, rows.isEmpty() ? -1 : 0);
        }
    }
}

TEST_F(PesquisaGlobal5Test, EnterInTheBoxSearchesAndStaysWhileSeveralRowsAreLeft) {
    int searches = 0;
    const QVariant result = open([&](Form &f) {
        QObject::connect(f.Query, &zdb::Query::reset, [&] { searches += f.Query->active(); });
        QTest::keyClicks(f.Word_Search, "ana");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        EXPECT_EQ(searches, 1); // one press, one search
        EXPECT_EQ(column(*f.Query, 0), (QStringList{"1", "2"}));
        EXPECT_EQ(focused(), f.Word_Search);
        // Narrowing to one row closes the dialog with it.
        QTest::keyClicks(f.Word_Search, " si");
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(result.toString(), "1");
}

TEST_F(PesquisaGlobal5Test, KeysActByWhereTheFocusIs) {
    // Enter in the grid accepts the row the user moved to.
    QVariant result = open([](Form &f) {
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "3");

    // In the operator list Enter accepts too, and F3 searches even with the button disabled.
    result = open([](Form &f) {
        f.Word_Search->clear();
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.ComboBox1->setCurrentText("CIDADE");
        f.ComboBox2->setFocus();
        QTest::keyClick(f.ComboBox2, Qt::Key_F3); // empty value: "Iniciado" finds every city
        EXPECT_EQ(f.Query->sql().at(4), "WHERE Upper(\"CIDADE\") LIKE :ValorPesquisa");
        EXPECT_EQ(f.Query->recordCount(), 6); // Bruno has no city
        QTest::keyClick(f.ComboBox2, Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "1");

    // A double click on the grid accepts.
    result = open([](Form &f) {
        f.Query->moveTo(4);
        const QRect cell = f.DBGrid1->visualRect(f.DBGrid1->currentIndex());
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(result.toString(), "5");
}

TEST_F(PesquisaGlobal5Test, EveryWayOfCancellingReturnsNull) {
    const struct {
        const char *name;
        std::function<void(Form &)> cancel;
    } ways[] = {
        {"button", [](Form &f) { f.B_Cancela->click(); }},
        {"Esc in the grid",
         [](Form &f) {
             f.DBGrid1->setFocus();
             QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
         }},
        {"Esc in the search box", [](Form &f) { QTest::keyClick(f.Word_Search, Qt::Key_Escape); }},
        {"title bar", [](Form &f) { f.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        bool closed = false;
        const QVariant result = open([&](Form &f) {
            ASSERT_EQ(f.Query->recordCount(), 7);
            way.cancel(f);
            closed = !f.isVisible();
            EXPECT_EQ(f.result(), zui::mrCancel);
        });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(result.isNull());
    }

    // Accepting when nothing is left returns null as well.
    const QVariant result = open([](Form &f) {
        choose(f, "NOME", "=", f.RadioIdentico, "ninguém");
        f.B_Localiza->click();
        EXPECT_EQ(f.Query->recordCount(), 0);
        f.B_OK->click();
    });
    EXPECT_TRUE(result.isNull());
}

TEST_F(PesquisaGlobal5Test, SingleStyleShowsTheGridAloneAndF3DoesNothing) {
    const QVariant result = open(
        [](Form &f) {
            EXPECT_FALSE(f.Panel1->isVisible());
            EXPECT_FALSE(f.B_Localiza->isVisible());
            EXPECT_FALSE(f.Pesquisar1->isEnabled());
            EXPECT_EQ(f.tag(), 0);
            EXPECT_EQ(focused(), f.DBGrid1);
            const QStringList before = f.Query->sql().lines();
            QTest::keyClick(f.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(f.Query->sql().lines(), before);
            QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        },
        pgSingle);
    EXPECT_EQ(result.toString(), "1");
}

TEST_F(PesquisaGlobal5Test, RowidIsCarriedButNeitherShownNorOffered) {
    const QString sql = QStringLiteral("SELECT ROWID, NOME, CODIGO FROM PESSOA");
    struct Seen {
        QStringList offered;
        QString selected;
        bool rowidHidden = false;
        bool othersShown = false;
    };
    auto look = [&](int defaultField) {
        Seen seen;
        open(
            [&](Form &f) {
                for (int i = 0; i < f.ComboBox1->count(); ++i) {
                    seen.offered << f.ComboBox1->itemText(i);
                }
                seen.selected = f.ComboBox1->currentText();
                seen.rowidHidden = f.DBGrid1->isColumnHidden(0);
                seen.othersShown = !f.DBGrid1->isColumnHidden(1) && !f.DBGrid1->isColumnHidden(2);
            },
            pgWordSearch, defaultField, 1, sql, QString());
        return seen;
    };
    const Seen second = look(2); // counted in the full list: NOME
    EXPECT_EQ(second.offered, (QStringList{"NOME", "CODIGO"}));
    EXPECT_EQ(second.selected, "NOME");
    EXPECT_TRUE(second.rowidHidden);
    EXPECT_TRUE(second.othersShown);
    EXPECT_EQ(look(1).selected, ""); // pointed at ROWID: no column
    EXPECT_EQ(look(4).selected, ""); // outside the list
    EXPECT_EQ(look(3).selected, "CODIGO");

    // The result may still be the ROWID the caller asked for.
    QVariant rowid;
    const bool reached = drive<Form>([](Form &f) { f.B_OK->click(); },
                                     [&] { rowid = form.Open(sql, 1, 2, 1, pgWordSearch, ""); });
    EXPECT_TRUE(reached);
    EXPECT_FALSE(rowid.isNull());
}

TEST_F(PesquisaGlobal5Test, SearchTextCaseModeAndButtonStateCarryOverButNotTheChoices) {
    open([](Form &f) {
        choose(f, "CIDADE", "Contendo", f.RadioMinuscula, "souza");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
    });
    open([](Form &f) {
        EXPECT_EQ(f.Word_Search->text(), "souza");
        EXPECT_EQ(f.Word_Search->selectedText(), "souza"); // typing replaces it
        EXPECT_TRUE(f.RadioMinuscula->isChecked());
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        EXPECT_EQ(f.ComboBox1->currentText(), "NOME");
        EXPECT_EQ(f.ComboBox2->currentText(), "Iniciado");
        EXPECT_EQ(f.Query->sql().count(), 6); // no WHERE line from the last use
        // A lone blank is text: the button comes on; clearing turns it off.
        f.Word_Search->setText(" ");
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        f.Word_Search->clear();
        EXPECT_FALSE(f.B_Localiza->isEnabled());
    });
    open([](Form &f) { EXPECT_FALSE(f.B_Localiza->isEnabled()); });
}

TEST_F(PesquisaGlobal5Test, TitleClickOrdersAscendingAndKeepsTheFilter) {
    open([](Form &f) {
        auto clickTitle = [&](int column) {
            QHeaderView *titles = f.DBGrid1->horizontalHeader();
            const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        };
        clickTitle(1); // replaces the caller's order on CODIGO
        EXPECT_EQ(
            f.Query->sql().lines().mid(3),
            (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        // Binary order: capitals before small letters, blank and '_' where their codes put them.
        EXPECT_EQ(column(*f.Query, 0), (QStringList{"1", "6", "7", "3", "4", "5", "2"}));
        clickTitle(1);
        EXPECT_EQ(f.Query->sql().count(), 6);
        EXPECT_EQ(column(*f.Query, 0).first(), "1"); // still ascending

        choose(f, "NOME", "Contendo", f.RadioMaiuscula, "a");
        f.B_Localiza->click();
        clickTitle(2);
        EXPECT_EQ(f.Query->sql().lines().mid(3),
                  (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE :ValorPesquisa",
                               "/* Clausula ORDER BY */", "ORDER BY \"CIDADE\""}));
        // Bruno, the one without a city, has no 'A'.
        EXPECT_EQ(column(*f.Query, 2), (QStringList{"Curitiba", "Curitiba", "Joinville", "Londrina",
                                                    "Maringá", "São Paulo"}));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaGlobal5Test, DatabaseErrorReachesTheHandlerAndTheNextSearchRecovers) {
    const QVariant result = open([&](Form &f) {
        choose(f, "CODIGO", "=", f.RadioIdentico, "abc");
        f.B_Localiza->click();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains("ORA-01722")) << errors.first().toStdString();
        EXPECT_FALSE(cursorAtError);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.Query->active());
        EXPECT_EQ(f.Query->sql().at(4), "WHERE \"CODIGO\" = :ValorPesquisa");

        choose(f, "NOME", "Iniciado", f.RadioMaiuscula, "bru");
        f.B_Localiza->click();
    });
    EXPECT_EQ(result.toString(), "6");
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(PesquisaGlobal5Test, FailingCallerSqlRaisesBeforeTheDialogShows) {
    bool shown = false;
    ztest::whenModal<Form>(
        [&](Form *f) {
            shown = true;
            f->reject();
        },
        200);
    EXPECT_ANY_THROW(form.Open("SELECT NADA FROM PESSOA", 1, 1, 1, pgWordSearch, ""));
    QTest::qWait(300);
    EXPECT_FALSE(shown);
}

} // namespace
