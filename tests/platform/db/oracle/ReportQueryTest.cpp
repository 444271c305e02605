// The R206 report statement on a hand-made fixture (data/report_fixture.sql): every row as
// Oracle returns it, worked out by hand from Oracle's semantics. The fixture's comment says
// which lot stands for which case; the comments below say why each row reads as it does.
// The test double of FORMATA_COD_RASTREABILIDADE returns company.sif.ddmmyyyy ('-' for no
// date), so the traceability code shows which inspection number and date reached it. The same
// test runs on PostgreSQL through the dialect (compiled there with ZELTA_REPORT_ON_POSTGRES).
#include "reports/r206/R206Statements.h"
#ifdef ZELTA_REPORT_ON_POSTGRES
#include "PostgresCaseDatabase.h"
#else
#include "OracleTestDatabase.h"
#endif

#include <gtest/gtest.h>

namespace zdb::oracle::test {
namespace {

#ifdef ZELTA_REPORT_ON_POSTGRES
using ReportDatabase = PostgresCaseDatabase;
#else
using ReportDatabase = OracleTestDatabase;
#endif

class ReportQueryTest : public testing::Test {
protected:
    void SetUp() override {
        db.runScript(readSourceFile("tests/platform/db/oracle/data/report_schema.sql"));
        db.runScript(readSourceFile("tests/platform/db/oracle/data/report_fixture.sql"));
        statement = r206::statementText(r206::relatorioEmbarqueStatement()).toStdString();
    }

    Result report(double company, double loadList) {
        // Bound as R206 binds them: floating-point values under the lower-case names.
        Bind c{"codigo_empresa", Bind::Kind::Number, {}, company};
        Bind l{"sequencial_romaneio", Bind::Kind::Number, {}, loadList};
        return db.run(statement, {c, l});
    }

    ReportDatabase db;
    std::string statement;
};

TEST_F(ReportQueryTest, NamesAndTypesItsColumnsForTheReportPipelines) {
    const Result r = report(1, 7001);
    const std::vector<std::string> names = {"EMPRESA",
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
                                            "ID_ORDEM_RECEBIMENTO"};
    EXPECT_EQ(r.names, names);
    using T = OraType;
    const std::vector<OraType> types = {
        T::Text,   T::Number, T::Text,   T::Text,   T::Number, T::Text, T::Text,   T::Date,
        T::Text,   T::Number, T::Number, T::Number, T::Text,   T::Text, T::Text,   T::Number,
        T::Number, T::Text,   T::Date,   T::Date,   T::Date,   T::Date, T::Number, T::Number};
    EXPECT_EQ(r.types, types);
}

TEST_F(ReportQueryTest, ReturnsTheRowsOracleReturnsForALoadListWithLotsInBothBranches) {
    const std::vector<std::string> expected = {
        // Ordered by product, then lot date descending (a NULL lot date would come first).
        // Lot 4: no slaughter date, so DATA_ABATE, LOTE and the code's date are the printed
        // date 07/03; validity = printed date + the product's 30 days; no reception (RC) row.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Picanha' | 1001 | "
        "'1.11.07032023' | '07/03/2023' | 2023-03-10 00:00:00 | 'CX' | 1 | 12 | 10 | NULL | "
        "'C-4' | 'NA' | 1234 | NULL | NULL | 2023-03-07 00:00:00 | 2023-03-07 00:00:00 | "
        "2023-04-06 00:00:00 | 2023-03-07 00:00:00 | NULL | NULL",
        // Lot 3: slaughter date 30/12/1899, so the printed date 04/03 throughout, also as
        // production date (no label date, no production date); validity 04/03 + 30.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Picanha' | 1001 | "
        "'1.11.04032023' | '06/03/2023' | 2023-03-09 00:00:00 | 'CX' | 1 | 11 | 10 | NULL | "
        "NULL | 'NA' | 1234 | NULL | NULL | 2023-03-04 00:00:00 | 2023-03-04 00:00:00 | "
        "2023-04-03 00:00:00 | 2023-03-04 00:00:00 | NULL | NULL",
        // Lot 10: like lots 1 and 2 but slaughtered on 02/03: a group of its own.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Picanha' | 1001 | "
        "'1.77.02032023' | '05/03/2023' | 2023-03-08 00:00:00 | 'CX' | 1 | 10.5 | 10 | 'SIF' | "
        "'C-1' | 'NA' | 1234 | 555 | '1' | 2023-03-05 00:00:00 | 2023-03-02 00:00:00 | "
        "2023-05-01 00:00:00 | 2023-03-02 00:00:00 | NULL | NULL",
        // Lots 1 and 2: one group of two boxes; the inspection number 77 comes from IT, the
        // production date is IT's label date; label date 05/03 14:20 truncated, + 3 days.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Picanha' | 1001 | "
        "'1.77.01032023' | '05/03/2023' | 2023-03-08 00:00:00 | 'CX' | 2 | 21 | 20 | 'SIF' | "
        "'C-1' | 'NA' | 1234 | 555 | '1' | 2023-03-05 00:00:00 | 2023-03-01 00:00:00 | "
        "2023-05-01 00:00:00 | 2023-03-01 00:00:00 | NULL | NULL",
        // Lot 6 (first branch): the tracked item has no production date, so the lot's
        // slaughter date; its supplier row is missing, the item's own SIF 51 is used; no IT,
        // so no validity; line of origin M gives XXX.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Fraldinha' | 1002 | "
        "'1.51.03032023' | 'XXX' | 2023-03-06 00:00:00 | 'CX' | 1 | 5.25 | 5 | 'T51' | 'RP2' | "
        "'NA' | 1234 | 901 | '3' | 2023-03-03 00:00:00 | 2023-03-03 00:00:00 | NULL | "
        "2023-03-03 00:00:00 | 651 | 601",
        // Lot 5 (first branch): the tracked item's production date 28/02 is the base date;
        // it has no SIF, the supplier's 40 is used; certificate type from the reception,
        // document from the item; validity 28/02 + IT's 10 days.
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Fraldinha' | 1002 | "
        "'1.40.28022023' | 'XXX' | 2023-03-05 00:00:00 | 'CX' | 1 | 5.25 | 5 | 'CSI' | "
        "'DOC-650' | 'NA' | 1234 | 900 | '2' | 2023-02-28 00:00:00 | 2023-02-28 00:00:00 | "
        "2023-03-10 00:00:00 | 2023-02-28 00:00:00 | 650 | 600",
        // Order item 3 has no lot: the outer join keeps it in the second branch, with every
        // lot column NULL; one box, net weight 7, no gross weight (tare is NULL).
        "'(1) Frigorífico Alfa' | 7001 | ' 000042/Alfa/SIF1234' | 'Costela' | 1003 | '1..-' | "
        "NULL | NULL | 'CX' | 1 | NULL | 7 | NULL | NULL | 'NA' | 1234 | NULL | NULL | NULL | "
        "NULL | NULL | NULL | NULL | NULL",
        // Lots 7 (reception without slaughter traceability) and 8 (tracked item missing)
        // are in neither branch.
    };
    EXPECT_EQ(report(1, 7001).rows, expected);
}

TEST_F(ReportQueryTest, ALoadListWithoutLoadingNumberStartsItsDocumentNumberWithTheName) {
    // DECODE(R.CARREGAMENTO, NULL, '', ...) is NULL, and || ignores it. Lot 9 has neither a
    // label nor a production date in IT or the lot, so no production date.
    const std::vector<std::string> expected = {
        "'(1) Frigorífico Alfa' | 7002 | 'Alfa/SIF1234' | 'Picanha' | 1001 | '1.11.05032023' | "
        "'05/03/2023' | 2023-03-08 00:00:00 | 'CX' | 1 | 3.1 | 3 | NULL | NULL | 'NA' | 1234 | "
        "NULL | NULL | NULL | 2023-03-05 00:00:00 | 2023-05-05 00:00:00 | 2023-03-05 00:00:00 | "
        "NULL | NULL"};
    EXPECT_EQ(report(1, 7002).rows, expected);
}

TEST_F(ReportQueryTest, ALoadListOfAnotherCompanyOrNumberZeroGivesNoRows) {
    EXPECT_TRUE(report(2, 7001).rows.empty());
    EXPECT_TRUE(report(1, 7003).rows.empty());
    EXPECT_TRUE(report(1, 0).rows.empty());
    EXPECT_EQ(report(2, 7003).rows.size(), 1u);
}

TEST_F(ReportQueryTest, TextBindsConvertAsTextConstantsWould) {
    Bind c{"CODIGO_EMPRESA", Bind::Kind::Text, "1", 0};
    Bind l{"SEQUENCIAL_ROMANEIO", Bind::Kind::Text, "7002", 0};
    EXPECT_EQ(db.run(statement, {c, l}).rows.size(), 1u);
}

} // namespace
} // namespace zdb::oracle::test
