// The bank-slip JSON field map: the five lists with their entries in order, look-ups by key,
// and the guarded release at unload.
#include "services/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

namespace zservices {
namespace {

class JsonMapTest : public ::testing::Test {
protected:
    void SetUp() override { UDeDadosParaJSONInitialize(); }
    void TearDown() override { UDeDadosParaJSONFinalize(); }
};

TEST_F(JsonMapTest, ListsHoldTheirEntriesInOrder) {
    ASSERT_NE(ListaTitulo, nullptr);
    EXPECT_EQ(ListaTitulo->Count(), 58);
    EXPECT_EQ(ListaImpressao->Count(), 1);
    EXPECT_EQ(ListaCedente->Count(), 11);
    EXPECT_EQ(ListaConta->Count(), 10);
    EXPECT_EQ(ListaConvenio->Count(), 15);
    int withoutColumn = 0;
    for (int i = 0; i < ListaTitulo->Count(); ++i) {
        withoutColumn += ListaTitulo->Strings(i).isEmpty() ? 1 : 0;
        EXPECT_EQ(ListaTitulo->Strings(i), ListaTitulo->Objects(i)->NomeColunaDataSet());
    }
    EXPECT_EQ(withoutColumn, 26);
    EXPECT_EQ(ListaTitulo->Objects(57)->NomeColunaAPI(), "TituloTipoCobranca");
    const TDeDadosParaJSON *impressao = ListaImpressao->Objects(0);
    EXPECT_EQ(ListaImpressao->Strings(0), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(impressao->NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(impressao->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(ListaConvenio->Strings(8), "Conta");
    EXPECT_EQ(ListaConvenio->Objects(8)->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(ListaConta->Objects(9)->TipoDoCampoJSON(), tpBoolean);
}

TEST_F(JsonMapTest, LookUpsByKey) {
    struct Case {
        TJSONFieldList *list;
        const char *key;
        const char *api;
        TJSONTipoCampo type;
    };
    const Case cases[] = {
        {ListaTitulo, "VALOR", "TituloValor", tpMoney},
        // The empty key finds the first entry without dataset column.
        {ListaTitulo, "", "TituloCodDesconto", tpString},
        {ListaTitulo, "SacadoTelefone", "SacadoTelefone", tpString},
        {ListaTitulo, "TituloCodProtesto", "TituloCodProtesto", tpString},
        {ListaTitulo, "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
        // Key-only lists: the entry holds the type, no column and no API key.
        {ListaConvenio, "ConvenioApiSecret", "", tpString},
        {ListaConvenio, "ConvenioNossoNumeroBanco", "", tpBoolean},
        {ListaCedente, "CedenteEmail", "", tpString},
    };
    for (const Case &c : cases) {
        const int i = c.list->IndexOf(QString::fromLatin1(c.key));
        ASSERT_GE(i, 0) << c.key;
        EXPECT_EQ(c.list->Objects(i)->NomeColunaAPI(), c.api) << c.key;
        EXPECT_EQ(c.list->Objects(i)->TipoDoCampoJSON(), c.type) << c.key;
    }
    EXPECT_TRUE(ListaConvenio->Objects(ListaConvenio->IndexOf("ConvenioApiKey"))
                    ->NomeColunaDataSet()
                    .isEmpty());
    EXPECT_EQ(ListaTitulo->IndexOf("NAO_EXISTE"), -1);
}

TEST(JsonMapRelease, OneFailingEntryDoesNotStopTheOthers) {
    UDeDadosParaJSONInitialize();
    const TDeDadosParaJSON *failing = ListaCedente->Objects(3);
    int released = 0;
    UDeDadosParaJSONFinalize([&](TDeDadosParaJSON *o) {
        if (o == failing) {
            delete o;
            throw std::runtime_error("release failed");
        }
        ++released;
        delete o;
    });
    EXPECT_EQ(released, 58 + 1 + 11 + 10 + 15 - 1);
    EXPECT_EQ(ListaTitulo, nullptr);
    EXPECT_EQ(ListaCedente, nullptr);
    EXPECT_EQ(ListaConvenio, nullptr);
    UDeDadosParaJSONFinalize(); // nothing left: no second release
}

} // namespace
} // namespace zservices
