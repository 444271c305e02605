// The statements of R206 on the fixture of fixture_r206.sql, with the rows Oracle returns for
// them worked out by hand from the fixture's data (its comments name the cases).
#include "ExpectedRows.h"
#include "reports/r206/R206Statements.h"

using namespace hostdbtest;
using zdb::FieldType;

namespace {

// The company list and the report go through r206::statementText here, so those tests run the
// form's own text; the load-list search and the region lookup are written out in this file
// instead.
QString statement(const QStringList &lines) {
    return r206::statementText(lines);
}

// The load-list search as the R206 form builds it: the date as a quoted literal, the company
// code as the form's own number.
QString loadListSearch(const QString &date, int company) {
    // A quote inside the date is doubled so that it stays part of the literal: O'B becomes 'O''B'.
    // An empty QString yields '', which Oracle reads as null, and a comparison with null selects
    // no row; the last case of the search test relies on this.
    QString literal = date;
    literal.replace(u'\'', QStringLiteral("''"));
    // The quoted aliases keep their case, which is why the test expects Romaneio and not ROMANEIO.
    // TRUNC takes the time off r.data for display, while the filter compares another date,
    // r.data_saida, with its time included.
    return QStringLiteral("select /*PRG# 351*/ r.sequencial_romaneio \"Romaneio\", TRUNC(r.data) "
                          "\"Data\", re.nome \"Região de Venda\" from zelta_ven.romaneio r, "
                          "zelta_fin.regiao_venda re where r.sequencial_regiao_venda = "
                          "re.sequencial_regiao_venda   and r.data_saida = ") +
           u'\'' + literal + u'\'' + QStringLiteral("  and r.codigo_empresa = ") +
           QString::number(company);
}

// GoogleTest makes a new object of this class for each test, so the script is applied and a
// connection opened before each test body, and no test inherits another's session.
class HostStatements : public HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the script would be applied and a connection opened on a database that was not made
        // ready.
        if (HasFatalFailure()) {
            return;
        }
        applyScript(QStringLiteral("fixture_r206.sql"));
        // The date format set just below belongs to this session. The load-list search depends on
        // it, since it compares a date column with a bare '09/03/2023' and leaves the conversion
        // to the session. Connections that a test opens itself do not get it.
        db = connect();
        // The host's own connection set-up: dates as DD/MM/YYYY.
        db->exec(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    }

    // The company and the load list are separate conditions, both bound by name as doubles: a pair
    // that does not belong together gives an empty report, which the last test checks.
    QueryResult report(double company, double loadList) {
        return db->query(statement(r206::relatorioEmbarqueStatement()),
                         {{QStringLiteral("codigo_empresa"), company},
                          {QStringLiteral("sequencial_romaneio"), loadList}});
    }

    std::unique_ptr<Connection> db;
};

// One type per report column, in the order of the name list in the grouping test, so the two must
// change together. DATA_DESOSSA, the seventh, is text because it can hold XXX instead of a date,
// and NUMERO_PECAS, the fifteenth, because it reads NA.
const std::vector<FieldType> kReportTypes = {
    FieldType::String,   FieldType::Float,    FieldType::String,   FieldType::String,
    FieldType::Float,    FieldType::String,   FieldType::String,   FieldType::DateTime,
    FieldType::String,   FieldType::Float,    FieldType::Float,    FieldType::Float,
    FieldType::String,   FieldType::String,   FieldType::String,   FieldType::Float,
    FieldType::Float,    FieldType::String,   FieldType::DateTime, FieldType::DateTime,
    FieldType::DateTime, FieldType::DateTime, FieldType::Float,    FieldType::Float,
};

} // namespace

// No parameter is passed: which companies come back depends on the user name of the connection, so
// the same text is run on four connections. The order is by name, hence 150 (Exportadora) before 1
// (Frigorífico).
TEST_F(HostStatements, CompanyListHoldsThePermittedCompaniesByName) {
    const QueryResult r = db->query(statement(r206::empresaStatement()));
    EXPECT_EQ(r.names, QStringList({"CODIGO_EMPRESA", "RAZAO_SOCIAL"}));
    EXPECT_EQ(r.types, std::vector<FieldType>({FieldType::Float, FieldType::String}));
    // Company 7 belongs to another user; 150 does not fit the format 09 and reads ###.
    expectRows(r,
               {{N(150), T("(###) Exportadora São Gonçalo Ltda")},
                {N(1), T("( 01) Frigorífico Araguaia Ltda")}},
               "TESTE");

    // The format 09 keeps a place for the sign and pads to two digits, so 7 reads ( 07) with a
    // blank after the bracket.
    expectRows(connect(QStringLiteral("OUTRO"))->query(statement(r206::empresaStatement())),
               {{N(7), T("( 07) Carnes Boa Vista S.A.")}}, "OUTRO");
    expectRows(connect(QStringLiteral("teste"))->query(statement(r206::empresaStatement())),
               {{N(150), T("(###) Exportadora São Gonçalo Ltda")},
                {N(1), T("( 01) Frigorífico Araguaia Ltda")}},
               "user name in lower case");
    // Without a user name nothing is permitted; the query must still succeed and give an empty
    // list, not an error.
    expectRows(connect(QString())->query(statement(r206::empresaStatement())), {}, "no user name");
}

TEST_F(HostStatements, LoadListSearchFindsTheCompanysLoadListsOfThatDay) {
    // The rows show r.data but the filter uses r.data_saida, so the dates in expected differ from
    // the one searched for: the search for 09/03/2023 finds list 1001 with Data 08/03/2023.
    struct Case {
        const char *name;
        QString date;
        int company;
        std::vector<Row> expected; // in load-list order (the statement has no ORDER BY)
    } cases[] = {
        // 1006 departs on the 9th at 10:00 and does not equal the date; 1004 is company 7's.
        {"company 1 on the 9th",
         QStringLiteral("09/03/2023"),
         1,
         {{N(1001), D("08/03/2023"), T("Oriente Médio")},
          {N(1002), D("07/03/2023"), T("União Europeia")}}},
        {"company 1 on the 10th",
         QStringLiteral("10/03/2023"),
         1,
         {{N(1003), D("09/03/2023"), T("Oriente Médio")}}},
        {"company 150",
         QStringLiteral("09/03/2023"),
         150,
         {{N(1005), D("08/03/2023"), T("Ásia - China")}}},
        {"empty date is null and finds nothing", QString(), 1, {}},
    };
    for (const auto &c : cases) {
        QueryResult r = db->query(loadListSearch(c.date, c.company));
        EXPECT_EQ(r.names, QStringList({"Romaneio", "Data", "Região de Venda"})) << c.name;
        EXPECT_EQ(r.types, std::vector<FieldType>(
                               {FieldType::Float, FieldType::DateTime, FieldType::String}))
            << c.name;
        // Without ORDER BY the server may return the rows in any order. Sorting by the load-list
        // number in the first column makes the comparison stable, and the expected rows are
        // written in that order, 1001 before 1002.
        std::sort(r.rows.begin(), r.rows.end(),
                  [](const auto &a, const auto &b) { return a[0].toDouble() < b[0].toDouble(); });
        expectRows(r, c.expected, c.name);
    }
}

TEST_F(HostStatements, RegionLookupByLoadListNumberBoundAsText) {
    // The parameter is called 1, from :1, and its value is text while the other statements use the
    // load list as a number, so the database has to convert '1001' itself. The line ends are part
    // of the text sent.
    const QString sql = QStringLiteral("SELECT rv.nome FROM zelta_ven.romaneio ro, "
                                       "zelta_fin.regiao_venda rv WHERE ro.sequencial_romaneio = "
                                       ":1\r\nAND (rv.sequencial_regiao_venda = "
                                       "ro.sequencial_regiao_venda)\r\n");
    expectRows(db->query(sql, {{QStringLiteral("1"), QStringLiteral("1001")}}),
               {{T("Oriente Médio")}}, "1001");
    expectRows(db->query(sql, {{QStringLiteral("1"), QStringLiteral("999")}}), {}, "no such list");
}

// Load list 1001 has groups for both branches of the report, for the fallbacks when data is
// missing and for a box without entry lot. Eight rows are expected, so a lost, doubled or wrongly
// merged group makes the test fail.
TEST_F(HostStatements, ReportOfALoadListGroupsItsLotsAsOracleDoes) {
    const QueryResult r = report(1, 1001);
    EXPECT_EQ(r.names, QStringList({"EMPRESA",
                                    "SEQUENCIAL_ROMANEIO",
                                    "NUMERACAO_DOCUMENTO",
                                    "DESCRICAO_PRODUTO",
                                    "CODIGO_PRODUTO",
                                    "RASTREABILIDADE",
                                    "DATA_DESOSSA",
                                    "DATA_FINAL_CONGELAMENTO",
                                    "ESPECIE_VOLUME",
                                    "QUANTIDADE_CAIXA",
                                    "PESO_BRUTO",
                                    "PESO",
                                    "TIPO_CERTIFICADO",
                                    "CERTIFICADO_SANITARIO",
                                    "NUMERO_PECAS",
                                    "ESTABELECIMENTO_PRODUTOR",
                                    "NUMERO_NOTA_ENTRADA",
                                    "SERIE",
                                    "DATA_PRODUCAO",
                                    "DATA_ABATE",
                                    "DATA_VALIDADE",
                                    "LOTE",
                                    "ID_RASTREIO_ORIGEM",
                                    "ID_ORDEM_RECEBIMENTO"}));
    EXPECT_EQ(r.types, kReportTypes);

    // The report shows the company code as plain digits, (1), unlike the company list with its (
    // 01). This cell and the document cell are the same in all eight rows.
    const Cell E = T("(1) Frigorífico Araguaia Ltda");
    const Cell doc = T(" 004512/ARAGUAIA/SIF2437"); // TO_CHAR(4512, '000000') keeps a sign place
    // The tracing code is made of the company in three digits, the SIF and the slaughter date
    // without slashes: company 1, SIF 2437 and 11/02/2023 give 001.2437.11022023. With a
    // supplier's SIF it reads 001.3355.05022023, and with no SIF the whole code is null, not a
    // code with a gap.
    const Cell beef = T("CONTRAFILÉ / STRIPLOIN");
    // Gross weight grows with the number of boxes. The G1 row has two boxes and 41.75 net, and
    // 0.80 added per box makes 43.35; the single boxes of the same product go from 23 to 23.8 and
    // from 22 to 22.8.
    const Cell cap = T("PICANHA / RUMP CAP");
    // Where a boning date is shown, the freezing end is three days later: 11/02/2023 gives
    // 14/02/2023. Validity counts days, not years: 25/01/2023 plus 730 days is 24/01/2025, because
    // 2024 has a 29 February, while 05/02/2023 06:30 plus 365 days is 05/02/2024 06:30 and keeps
    // its time.
    const Cell liver = T("FÍGADO / BEEF LIVER");
    // Ordered by product code, then lot date, newest first (a null lot date first of all). G3
    // (traced origin, reception without slaughter traceability) is in neither branch.
    expectRows(r,
               {
                   // G5b and G5a: second branch, same lot but the slaughter date; validity is the
                   // lot's validity date plus the product's 730 days.
                   {E,
                    N(1001),
                    doc,
                    beef,
                    N(110101),
                    T("001.2437.11022023"),
                    T("11/02/2023"),
                    D("14/02/2023"),
                    T("CAIXA"),
                    N(1),
                    N(23.8),
                    N(23),
                    T("CSN"),
                    T("CSI 000123/2023"),
                    T("NA"),
                    N(2437),
                    N(456789),
                    T("2"),
                    D("11/02/2023"),
                    D("11/02/2023"),
                    D("10/02/2025"),
                    D("11/02/2023"),
                    null,
                    null},
                   {E,
                    N(1001),
                    doc,
                    beef,
                    N(110101),
                    T("001.2437.10022023"),
                    T("11/02/2023"),
                    D("14/02/2023"),
                    T("CAIXA"),
                    N(1),
                    N(22.8),
                    N(22),
                    T("CSN"),
                    T("CSI 000123/2023"),
                    T("NA"),
                    N(2437),
                    N(456789),
                    T("2"),
                    D("11/02/2023"),
                    D("10/02/2023"),
                    D("10/02/2025"),
                    D("10/02/2023"),
                    null,
                    null},
                   // G1: first branch, two boxes; the tracked item's date and SIF, validity from
                   // the production-table item's 730 days.
                   {E,
                    N(1001),
                    doc,
                    beef,
                    N(110101),
                    T("001.3355.25012023"),
                    T("26/01/2023"),
                    D("29/01/2023"),
                    T("CAIXA"),
                    N(2),
                    N(43.35),
                    N(41.75),
                    T("GTA"),
                    T("GTA 000111"),
                    T("NA"),
                    N(2437),
                    N(123456),
                    T("1"),
                    D("25/01/2023"),
                    D("25/01/2023"),
                    D("24/01/2025"),
                    D("25/01/2023"),
                    N(901),
                    N(701)},
                   // G7: second branch without slaughter date: the printed date stands in; SIF from
                   // the lot, since there is no production-table item.
                   {E,
                    N(1001),
                    doc,
                    cap,
                    N(110103),
                    T("001.1886.14022023"),
                    T("14/02/2023"),
                    D("17/02/2023"),
                    T("CAIXA"),
                    N(1),
                    N(18.3),
                    N(17.5),
                    T("CIS-E"),
                    T("CSI 000456/2023"),
                    T("NA"),
                    N(2437),
                    N(222333),
                    T("3"),
                    D("14/02/2023"),
                    D("14/02/2023"),
                    D("13/02/2025"),
                    D("14/02/2023"),
                    null,
                    null},
                   // G4: first branch, no SIF anywhere (no supplier): no code; no production-table
                   // item: no validity; certificate type from the reception.
                   {E,
                    N(1001),
                    doc,
                    cap,
                    N(110103),
                    null,
                    T("28/01/2023"),
                    D("31/01/2023"),
                    T("CAIXA"),
                    N(1),
                    N(19.8),
                    N(19),
                    T("CSN"),
                    T("GTA 000333"),
                    T("NA"),
                    N(2437),
                    N(345678),
                    T("1"),
                    D("27/01/2023"),
                    D("27/01/2023"),
                    null,
                    D("27/01/2023"),
                    N(904),
                    N(703)},
                   // G8: a box without entry lot: every lot column null, the gross weight too.
                   {E,          N(1001), doc,  liver, N(120201), null, T("XXX"), null,
                    T("CAIXA"), N(1),    null, N(14), null,      null, T("NA"),  N(2437),
                    null,       null,    null, null,  null,      null, null,     null},
                   // G2: first branch, every fallback: supplier SIF, the lot's slaughter date with
                   // its time, the reception's certificate; offal has no boning date.
                   {E,
                    N(1001),
                    doc,
                    liver,
                    N(120201),
                    T("001.3355.05022023"),
                    T("XXX"),
                    D("12/02/2023"),
                    T("CAIXA"),
                    N(1),
                    N(15.6),
                    N(15),
                    T("CSN"),
                    T("CSN 0001234/2023"),
                    T("NA"),
                    N(2437),
                    N(123456),
                    T("1"),
                    D("10/02/2023"),
                    D("05/02/2023 06:30"),
                    D("05/02/2024 06:30"),
                    D("05/02/2023 06:30"),
                    N(902),
                    N(701)},
                   // G6: slaughtered on 30/12/1899 (one box at 06:00): the printed date stands in
                   // and both boxes make one group; no line, so a boning date.
                   {E,
                    N(1001),
                    doc,
                    T("GORDURA / BEEF FAT"),
                    N(140402),
                    T("001.2437.13022023"),
                    T("12/02/2023"),
                    D("15/02/2023"),
                    T("CAIXA"),
                    N(2),
                    N(53.3),
                    N(51),
                    null,
                    null,
                    T("NA"),
                    N(2437),
                    null,
                    null,
                    D("10/02/2023"),
                    D("13/02/2023 10:30"),
                    D("13/02/2024 10:30"),
                    D("13/02/2023 10:30"),
                    null,
                    null},
               },
               "company 1, load list 1001");
}

// Validity in the first report is 730 days after 02/03/2023, the date shown as DATA_PRODUCAO, and
// not after the slaughter on 01/03/2023: that gives 01/03/2025, where the slaughter date would
// give 28/02/2025.
TEST_F(HostStatements, ReportShowsLoadingNumberAndCompanyCodeAsTheyAre) {
    // 1002 has no loading number: the document number starts at the trade name.
    expectRows(report(1, 1002),
               {{T("(1) Frigorífico Araguaia Ltda"),
                 N(1002),
                 T("ARAGUAIA/SIF2437"),
                 T("CONTRAFILÉ / STRIPLOIN"),
                 N(110101),
                 T("001.2437.01032023"),
                 T("02/03/2023"),
                 D("05/03/2023"),
                 T("CAIXA"),
                 N(1),
                 N(20.8),
                 N(20),
                 null,
                 null,
                 T("NA"),
                 N(2437),
                 null,
                 null,
                 D("02/03/2023"),
                 D("01/03/2023"),
                 D("01/03/2025"),
                 D("01/03/2023"),
                 null,
                 null}},
               "company 1, load list 1002");
    // The report prints company code 150 whole where the company list shows ###. The tracing code
    // starts with the same 150, and loading number 98 is padded to six digits after the sign
    // place.
    expectRows(report(150, 1005),
               {{T("(150) Exportadora São Gonçalo Ltda"),
                 N(1005),
                 T(" 000098/SÃO GONÇALO/SIF4518"),
                 T("CONTRAFILÉ / STRIPLOIN"),
                 N(110101),
                 T("150.4518.01032023"),
                 T("02/03/2023"),
                 D("05/03/2023"),
                 T("CAIXA"),
                 N(1),
                 N(20.8),
                 N(20),
                 null,
                 null,
                 T("NA"),
                 N(4518),
                 null,
                 null,
                 D("02/03/2023"),
                 D("01/03/2023"),
                 D("01/03/2025"),
                 D("01/03/2023"),
                 null,
                 null}},
               "company 150, load list 1005");
}

// Load list 1001 has rows when company 1 asks for it, so the empty result for company 7 comes from
// the company condition. List 1004 checks the same from the other side.
TEST_F(HostStatements, ReportOfAnotherCompanysOrNoLoadListIsEmpty) {
    expectRows(report(7, 1001), {}, "load list of another company");
    expectRows(report(1, 0), {}, "load list 0");
    expectRows(report(1, 1004), {}, "company 7's load list asked as company 1");
}
