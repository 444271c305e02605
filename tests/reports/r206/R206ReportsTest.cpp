// The print path of R206 without a window: the report query on the fixture's load lists, the
// layout chosen by the model, the title and certificate lines, the product numbering of the
// group headers and the totals, read from the pages the engine lays out.
#include "reports/r206/R206Reports.h"

#include "R206Fixture.h"
#include "frame/TDataModule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/r206/R206Layouts.h"
#include "reports/r206/R206Statements.h"
#include "reports/r206/TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using r206test::printedTexts;

// Each case builds R206Reports on a connection, fills it through prepare() and reads the texts
// that printedTexts() collects from the generated pages. prepare() comes first because it runs the
// query with the given parameters and picks the layout that Relatorio() then returns. The rows
// come from the fixture's host database, which is set up again for each case, so boxes inserted by
// one case do not reach the next. The statement tests further down are plain TESTs: they compare
// SQL text and need no database.
class R206ReportsTest : public r206test::R206Fixture {
protected:
    // Parameters that are known to give rows: company 1 with its load list 1001. Cases that need
    // other values change the returned copy. The three texts are what a user would type, and the
    // conference case searches its pages for these same values, so a change here must be repeated
    // there.
    r206::PrintParameters loadList1001(r206::PrintModel model = r206::PrintModel::Sif) {
        r206::PrintParameters p;
        p.codigoEmpresa = 1;
        p.sequencialRomaneio = 1001;
        p.model = model;
        p.rastreabilidade = QStringLiteral("00167/788/23");
        p.dataEmissao = QStringLiteral("09/03/2023");
        p.certificado = QStringLiteral("CERT-4455");
        return p;
    }
    // Keeps the group header lines in print order. The pattern is anchored and needs a number and
    // a colon, so a bare "Produto" heading does not match. Repeats are kept, so a header printed
    // twice would show up as an extra entry.
    static QStringList productCaptions(const QStringList &texts) {
        return texts.filter(QRegularExpression(QStringLiteral("^Produto \\d+: ")));
    }
};

TEST_F(R206ReportsTest, ProductsAreNumberedInProductCodeOrderAndAgainFromOneOnEachRun) {
    r206::R206Reports reports(*DataModule_Library->Database1);
    ASSERT_TRUE(reports.prepare(loadList1001()));
    // Product codes 110101, 110103, 120201 and 140402 of load list 1001.
    const QStringList expected{
        QStringLiteral("Produto 1: CONTRAFILÉ / STRIPLOIN"),
        QStringLiteral("Produto 2: PICANHA / RUMP CAP"),
        QStringLiteral("Produto 3: FÍGADO / BEEF LIVER"),
        QStringLiteral("Produto 4: GORDURA / BEEF FAT"),
    };
    // Comparing the whole list checks numbers, order and count at once: code 110101 must come out
    // as 1 and 140402 as 4, with no fifth header.
    EXPECT_EQ(productCaptions(printedTexts(*reports.Relatorio())), expected);
    // The counter keeps its last value after a run, so the next run has to start it over. Without
    // that, the second run, made without another prepare(), would begin at "Produto 5: ".
    EXPECT_EQ(reports.vContadorProduto(), 4);
    EXPECT_EQ(productCaptions(printedTexts(*reports.Relatorio())), expected) << "second run";

    // The same object is prepared again for the other layout, whose headers must also count from
    // one although the counter stood at 4.
    ASSERT_TRUE(reports.prepare(loadList1001(r206::PrintModel::Conferencia)));
    EXPECT_EQ(productCaptions(printedTexts(*reports.Relatorio())), expected) << "conference";
}

TEST_F(R206ReportsTest, TitleAndCertificateLinesOfTheSifLayout) {
    struct Case {
        const char *name;
        QString number, issued, certificate;
        QString title, certificateLine;
    } cases[] = {
        {"with issue date", "00167/788/23", "09/03/2023", "CERT-4455",
         "RELATÓRIO DE RASTREABILIDADE nº00167/788/23, emitido em 09/03/2023",
         "1. Relacionado ao Relatório de Carga para Embasamento de Certificação: CERT-4455"},
        {"without issue date", "00167/788/23", "", "",
         "RELATÓRIO DE RASTREABILIDADE nº00167/788/23, emitido em ",
         "1. Relacionado ao Relatório de Carga para Embasamento de Certificação: "},
    };
    // One object serves both cases, so the second also shows that empty texts replace the ones
    // left by the first.
    r206::R206Reports reports(*DataModule_Library->Database1);
    for (const Case &c : cases) {
        r206::PrintParameters p = loadList1001();
        p.rastreabilidade = c.number;
        p.dataEmissao = c.issued;
        p.certificado = c.certificate;
        ASSERT_TRUE(reports.prepare(p)) << c.name;
        // Fatal on purpose: with the wrong layout chosen, the checks on page texts and labels
        // below would mean nothing.
        ASSERT_EQ(reports.Relatorio(), &reports.RB_Relatorio()) << c.name;
        const QStringList texts = printedTexts(*reports.Relatorio());
        // The printed line is compared without its outer blanks, and the label's caption below
        // exactly. It matters in the second case, where the title ends in "emitido em " with its
        // trailing blank.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString &t) {
            return t.trimmed() == c.title.trimmed();
        })) << c.name;
        EXPECT_EQ(reports.RB_Relatorio()
                      .component<zreport::Label>(QStringLiteral("ppLabelRstrebilidade"))
                      .caption(),
                  c.title)
            << c.name;
        EXPECT_EQ(reports.RB_Relatorio()
                      .component<zreport::Label>(QStringLiteral("ppLabelCertificado"))
                      .caption(),
                  c.certificateLine)
            << c.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("ANEXO V"))) << c.name;
    }
}

TEST_F(R206ReportsTest, ConferenceLayoutIgnoresTheTitleTexts) {
    r206::R206Reports reports(*DataModule_Library->Database1);
    ASSERT_TRUE(reports.prepare(loadList1001(r206::PrintModel::Conferencia)));
    ASSERT_EQ(reports.Relatorio(), &reports.rb_conferencia());
    const QStringList texts = printedTexts(*reports.Relatorio());
    EXPECT_TRUE(texts.contains(QStringLiteral("Conferência Rastreabilidade Origem")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tressano SOFTWARE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Rastreio"))) << "caption of the tracking column";
    // filter() matches parts of a line, so a typed value inside a longer text is caught too, while
    // the contains() calls above need the whole line to be equal.
    for (const char *typed : {"00167/788/23", "09/03/2023", "CERT-4455", "ANEXO V"}) {
        EXPECT_TRUE(texts.filter(QString::fromUtf8(typed)).isEmpty()) << typed;
    }
    // The first branch's lots carry their tracked item (901) and reception (701).
    EXPECT_TRUE(texts.contains(QStringLiteral("901")));
    EXPECT_TRUE(texts.contains(QStringLiteral("701")));
}

TEST_F(R206ReportsTest, TotalsOfTheLoadListWithThreeDecimalsAndThousandsSeparators) {
    // One heavy box more on load list 1001, in the second branch (no traced origin).
    host->exec("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
               "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (90, 601, 11, 1234.5)");
    // ID_RASTREIO_ORIGEM is left out and so is null, which is what the second branch asks for. The
    // tare is added to the net weight: 1234.5 + 0.5 gives the gross 1235 expected below.
    host->exec("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, "
               "ID_ITEM_TABELA_PCP, CODIGO_SIF, DATA_ABATE, DATA_IMPRESSA, DATA_ETIQUETA, "
               "TARA_TOTAL) VALUES (90, 90, 401, 2437, TO_DATE('01/02/2023', 'DD/MM/YYYY'), "
               "TO_DATE('01/02/2023', 'DD/MM/YYYY'), TO_DATE('01/02/2023', 'DD/MM/YYYY'), 0.5)");
    // The report is prepared after both inserts, since the query would not see rows added later.
    r206::R206Reports reports(*DataModule_Library->Database1);
    ASSERT_TRUE(reports.prepare(loadList1001()));
    const QStringList texts = printedTexts(*reports.Relatorio());
    // The figures are found by position: the three texts after the first one equal to "Total" are
    // the box count, the gross weight and the net weight, in that order.
    const qsizetype total = texts.indexOf(QStringLiteral("Total"));
    // With no "Total" the index is -1, and mid(0, 3) would compare the first three texts of the
    // page instead.
    ASSERT_GE(total, 0);
    // Eleven boxes: ten of the fixture (box 11 has no lot and so no gross weight) and the new
    // one. Net 203.25 + 1234.5; gross 196.95 + 1235.
    EXPECT_EQ(texts.mid(total + 1, 3),
              (QStringList{QStringLiteral("11"), QStringLiteral("1.431,950"),
                           QStringLiteral("1.437,750")}));
    // The row of the heavy box, as the detail band prints it.
    EXPECT_TRUE(texts.contains(QStringLiteral("1.234,500")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1.235,000")));
}

// prepare() answers false when the query gives no rows. Load list 0 is matched as an ordinary
// number and does not stand for all of them. Load list 1004 exists, but both branches of the
// statement also require the company asked for, so company 1 gets nothing from it.
TEST_F(R206ReportsTest, NoRowsForLoadListZeroOrALoadListOfAnotherCompany) {
    r206::R206Reports reports(*DataModule_Library->Database1);
    struct Case {
        const char *name;
        double company, loadList;
    } cases[] = {{"load list 0", 1, 0}, {"company 7's load list", 1, 1004}, {"unknown", 1, 999}};
    for (const Case &c : cases) {
        r206::PrintParameters p = loadList1001();
        p.codigoEmpresa = c.company;
        p.sequencialRomaneio = c.loadList;
        EXPECT_FALSE(reports.prepare(p)) << c.name;
        EXPECT_TRUE(reports.Q_RelatorioEmbarque().active()) << c.name << ": stays open, empty";
    }
}

TEST_F(R206ReportsTest, AfterOpenGivesPesoItsDisplayFormat) {
    r206::R206Reports reports(*DataModule_Library->Database1);
    ASSERT_TRUE(reports.prepare(loadList1001()));
    // This format belongs to the query's field and has two decimals. The pages print weights with
    // three, as in "1.234,500" of the totals case, so changing one does not show in the other.
    zdb::Field &peso = reports.Q_RelatorioEmbarque().fieldByName(QStringLiteral("PESO"));
    EXPECT_EQ(peso.displayFormat(), QStringLiteral("##,###,##0.00"));
}

TEST_F(R206ReportsTest, RunsOnTheConnectionItIsGivenAndChecksTheUsersCompanies) {
    // Declared before the reports object, so it is destroyed after it and the query does not
    // outlive its connection.
    zdb::Database own; // no alias: the report reaches it only by being given it
    own.setHandle(host->handle());
    r206::R206Reports reports(own);
    ASSERT_TRUE(reports.prepare(loadList1001()));
    EXPECT_EQ(reports.Q_RelatorioEmbarque().database(), &own);
    // Both Database objects share one host handle but keep separate lists of datasets. Closing
    // those of Database1 must leave the report query open; closing those of the one passed in must
    // close it.
    DataModule_Library->Database1->closeDatasets();
    EXPECT_TRUE(reports.Q_RelatorioEmbarque().active()) << "not listed by the data module's";
    own.closeDatasets();
    EXPECT_FALSE(reports.Q_RelatorioEmbarque().active()) << "listed by the one given";

    // These are the permissions of the fixture's user TESTE. The report query is closed by now, so
    // companyListed() has to answer without it.
    const std::pair<double, bool> companies[] = {{1, true}, {150, true}, {7, false}};
    for (const auto &[company, listed] : companies) {
        EXPECT_EQ(reports.companyListed(company), listed) << "company " << company;
    }
    own.setHandle(nullptr); // the fixture closes the connection
}

// The statements as the form sends them, compared with blanks outside string literals
// collapsed: their tokens and literals must be exactly these.
QString squeezed(const QString &sql) {
    // A single pass over the text in which each quote switches between code and literal. For
    // example, "a  =  'x  y'" becomes "a = 'x  y'". A doubled quote inside a literal switches
    // twice and so leaves the state as it was.
    QString out;
    bool inLiteral = false;
    for (QChar c : sql) {
        if (c == u'\'') {
            inLiteral = !inLiteral;
        }
        // Blanks in a literal are part of its value and are kept. Outside, line breaks and tabs
        // count as blanks too, and a run of them becomes one space.
        if (!inLiteral && c.isSpace()) {
            if (!out.endsWith(u' ')) {
                out += u' ';
            }
            continue;
        }
        out += c;
    }
    // Removes the single space that a leading or trailing run of blanks leaves behind.
    return out.trimmed();
}

TEST(R206StatementsTest, CompanyListLineByLine) {
    EXPECT_EQ(r206::empresaStatement(),
              (QStringList{
                  QStringLiteral("select /*PRG# 351*/ codigo_empresa,"),
                  QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social "
                                 "razao_social"),
                  QStringLiteral("from zelta_fis.empresa"),
                  QStringLiteral("where ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"),
                  QStringLiteral("order by empresa.razao_social"),
              }));
}

// The branches are joined by "union all", which keeps duplicates. They do not overlap, because the
// first needs a tracked item equal to ID_RASTREIO_ORIGEM and the second needs that column to be
// null; losing either condition could count a box twice.
TEST(R206StatementsTest, ReportStatementHasItsTagColumnsBranchesGroupingAndOrder) {
    const QString sql = squeezed(r206::statementText(r206::relatorioEmbarqueStatement()));
    // Fragments in the order they must appear.
    const char *fragments[] = {
        "SELECT /*PGR#8562*/ V.EMPRESA, V.SEQUENCIAL_ROMANEIO, V.NUMERACAO_DOCUMENTO, "
        "V.DESCRICAO_PRODUTO, V.CODIGO_PRODUTO, V.RASTREABILIDADE, V.DATA_DESOSSA, "
        "V.DATA_FINAL_CONGELAMENTO, V.ESPECIE_VOLUME, count(1) QUANTIDADE_CAIXA, "
        "SUM(V.PESO_BRUTO) PESO_BRUTO, SUM(V.PESO_LIQUIDO) PESO, V.TIPO_CERTIFICADO, "
        "V.CERTIFICADO_SANITARIO, 'NA' NUMERO_PECAS, V.ESTABELECIMENTO_PRODUTOR, "
        "V.NUMERO_NOTA_ENTRADA, V.SERIE, V.DATA_PRODUCAO, V.DATA_ABATE, V.DATA_VALIDADE, V.LOTE, "
        "v.id_rastreio_origem, v.id_ordem_recebimento FROM (SELECT",
        "DECODE(R.CARREGAMENTO,NULL,'', TO_CHAR(TO_CHAR(R.CARREGAMENTO,'000000') || '/' )) || "
        "EMP.NOME_FANTASIA || '/SIF' || EMP.SIF NUMERACAO_DOCUMENTO",
        "zelta_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(Emp.codigo_empresa, "
        "nvl(RI.SIF,F.SIF),NVL(ri.data_producao,L.DATA_ABATE)) RASTREABILIDADE",
        "F.ID_ENTIDADE(+) = RP.ID_ENTIDADE AND LINHA.SEQUENCIAL_LINHA(+) = PR.SEQUENCIAL_LINHA",
        "RI.ID_RECEPCAO_ITEM_RASTREADO = L.ID_RASTREIO_ORIGEM AND ri.id_recepcao_produto = "
        "RP.ID_RECEPCAO_PRODUTO AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
        "RP.UTILIZA_RASTREABILIDADE_ABATE = 1 AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
        "union all SELECT",
        "DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA, NULL, "
        "L.DATA_IMPRESSA, L.DATA_VALIDADE) + pr.dias_validade DATA_VALIDADE",
        "L.ID_RECEPCAO_ORIGEM = RC.ID_RECEPCAO_PRODUTO(+) AND L.ID_RASTREIO_ORIGEM is null AND "
        "R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO )V",
        "GROUP BY V.EMPRESA, V.SEQUENCIAL_ROMANEIO, V.NUMERACAO_DOCUMENTO, V.CODIGO_PRODUTO, "
        "V.DESCRICAO_PRODUTO, V.RASTREABILIDADE, V.DATA_DESOSSA, V.DATA_FINAL_CONGELAMENTO, "
        "V.ESPECIE_VOLUME, V.TIPO_CERTIFICADO, V.CERTIFICADO_SANITARIO, "
        "V.ESTABELECIMENTO_PRODUTOR, V.NUMERO_NOTA_ENTRADA, V.SERIE, V.DATA_PRODUCAO, "
        "V.DATA_ABATE, V.DATA_VALIDADE, V.LOTE, V.id_rastreio_origem, V.id_ordem_recebimento "
        "ORDER BY V.SEQUENCIAL_ROMANEIO, V.CODIGO_PRODUTO, V.LOTE desc",
    };
    // Each search starts where the previous fragment was found, so a fragment that occurs only
    // earlier in the text fails.
    qsizetype from = 0;
    for (const char *fragment : fragments) {
        const qsizetype at = sql.indexOf(QString::fromUtf8(fragment), from);
        EXPECT_GE(at, from) << fragment;
        // After a miss the position stays put, so the remaining fragments are still checked and
        // each missing one is reported.
        from = at < 0 ? from : at;
    }
    // The last fragment alone would allow more text after it; this makes the ordering the end of
    // the statement.
    EXPECT_TRUE(sql.endsWith(QLatin1String("V.LOTE desc")));
}

TEST(R206StatementsTest, LoadListSearchQuotesTheDateTextAndEndsWithTheCompanyCode) {
    using Form = TF_RRelatorioEmbarqueRastreabilidade_v2;
    // These statements are not squeezed, so the three blanks before "and r.data_saida" have to
    // match too.
    const QString head = QStringLiteral(
        "select /*PRG# 351*/ r.sequencial_romaneio \"Romaneio\", TRUNC(r.data) \"Data\", re.nome "
        "\"Região de Venda\" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where "
        "r.sequencial_regiao_venda = re.sequencial_regiao_venda   and r.data_saida = ");
    EXPECT_EQ(Form::loadListStatement(QStringLiteral("09/03/2023"), QStringLiteral("1")),
              head + QStringLiteral("'09/03/2023'  and r.codigo_empresa = 1"));
    // A quote in the date text is doubled, so o'x stays one literal, while the company code is
    // appended without quotes.
    EXPECT_EQ(Form::loadListStatement(QStringLiteral("o'x"), QStringLiteral("150")),
              head + QStringLiteral("'o''x'  and r.codigo_empresa = 150"));
    EXPECT_EQ(Form::loadListStatement(QString(), QString()),
              head + QStringLiteral("''  and r.codigo_empresa = "));
}

} // namespace
