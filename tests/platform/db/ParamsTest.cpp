// Parameter names read from a statement, and the list that keeps values across rewrites.
#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using zdb::parseParamNames;

TEST(ParamsTest, NamesFoundOnlyOutsideLiteralsCommentsAndQuotedNames) {
    struct Case {
        const char *name;
        const char *sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"one name twice, any case", "where a = :Empresa or b = :EMPRESA", {"Empresa"}},
        {"order of first appearance", "values (:b, :a, :b)", {"b", "a"}},
        {"numeric name", "select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}},
        {"inside a string literal", "where a = ':no' and b = :yes", {"yes"}},
        {"doubled quote keeps the literal open", "where a = 'it''s :no' and b = :yes", {"yes"}},
        {"quoted identifier", "select \"a:no\" from t where b = :yes", {"yes"}},
        {"line comment", "select 1 -- :no\nfrom t where b = :yes", {"yes"}},
        {"block comment", "/* Clausula WHERE :no */ where b = :yes", {"yes"}},
        {"assignment and double colon", "begin x := 1; y := a::b; end;", {}},
        {"lone colon", "select ':' || x from t where y = : z", {}},
        {"name ends at punctuation", "where a=:x,:y)", {"x", "y"}},
        {"unterminated literal", "where a = :yes and b = 'open :no", {"yes"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseParamNames(QString::fromUtf8(c.sql)), c.expected) << c.name;
    }
}

TEST(ParamsTest, ReassigningNamesKeepsValuesOfNamesStillPresent) {
    zdb::Params params;
    params.assignNames({"ValorPesquisa", "other"});
    zdb::Param &kept = params.byName("VALORPESQUISA");
    kept.setAsString("abc%");
    params.byName("other").setAsFloat(2);

    params.assignNames({"valorpesquisa", "new"});

    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(&params.byName("valorPesquisa"), &kept) << "the same entry, references stay valid";
    EXPECT_EQ(kept.asString(), "abc%");
    EXPECT_FALSE(params.byName("new").hasValue());
    EXPECT_EQ(params.find("other"), nullptr);
}

TEST(ParamsTest, UnknownNameIsAnErrorNamingIt) {
    zdb::Params params;
    params.assignNames({"a"});
    try {
        params.byName("missing");
        FAIL() << "no error";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("missing")) << e.message().toStdString();
    }
}

TEST(ParamsTest, TypedNullAndValues) {
    zdb::Param p("x");
    EXPECT_FALSE(p.hasValue());
    p.setDataType(zdb::FieldType::Float);
    EXPECT_TRUE(p.hasValue());
    EXPECT_TRUE(p.isNull());
    p.setValue(QVariant(12345));
    EXPECT_EQ(p.dataType(), zdb::FieldType::Integer);
    EXPECT_EQ(p.asString(), "12345");
    p.setValue(QVariant());
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(p.dataType(), zdb::FieldType::Integer) << "clearing keeps the type";
}

TEST(ParamsTest, PositionalMarkersReplaceEveryOccurrenceAndNothingElse) {
    struct Case {
        const char *sql;
        const char *text;
        QStringList occurrences;
    };
    const Case cases[] = {
        {"where a = :Empresa or b = :EMPRESA", "where a = ? or b = ?", {"Empresa", "EMPRESA"}},
        {"where a = 'it''s :no' and \"c:no\" = :yes -- :no\n/* :no */ and d = :1",
         "where a = 'it''s :no' and \"c:no\" = ? -- :no\n/* :no */ and d = ?",
         {"yes", "1"}},
        {"begin x := :v; y := a::b; end;", "begin x := ?; y := a::b; end;", {"v"}},
        {"select 1 from dual", "select 1 from dual", {}},
    };
    for (const Case &c : cases) {
        const zdb::PositionalStatement p = zdb::positionalMarkers(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(p.occurrences, c.occurrences) << c.sql;
    }
}
