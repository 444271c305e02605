// The bank-slip JSON field map: the five lists with their entries in order, look-ups by key,
// and the guarded release at unload.
#include "services/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

namespace zservices {
namespace {

// Fills the global field lists with initializeDeDadosParaJson, reads them by position and by key,
// and releases them with finalizeDeDadosParaJson. The fixture wraps this pair around each of its
// tests, so their bodies can use the list pointers at once. The release test does without the
// fixture: it passes its own deleter to the release and afterwards looks at the list pointers,
// which must then be null.
class JsonMapTest : public ::testing::Test {
protected:
    void SetUp() override { initializeDeDadosParaJson(); }
    void TearDown() override { finalizeDeDadosParaJson(); }
};

TEST_F(JsonMapTest, ListsHoldTheirEntriesInOrder) {
    ASSERT_NE(ListaTitulo, nullptr);
    EXPECT_EQ(ListaTitulo->count(), 58);
    EXPECT_EQ(ListaImpressao->count(), 1);
    EXPECT_EQ(ListaCedente->count(), 11);
    EXPECT_EQ(ListaConta->count(), 10);
    EXPECT_EQ(ListaConvenio->count(), 15);
    int withoutColumn = 0;
    for (int i = 0; i < ListaTitulo->count(); ++i) {
        // The text of an entry is the key indexOf searches, and it must equal the entry's dataset
        // column. Entries without a column therefore share the empty key: 26 of the 58, which
        // leaves 32 with a column.
        withoutColumn += ListaTitulo->text(i).isEmpty() ? 1 : 0;
        EXPECT_EQ(ListaTitulo->text(i), ListaTitulo->object(i)->NomeColunaDataSet());
    }
    EXPECT_EQ(withoutColumn, 26);
    EXPECT_EQ(ListaTitulo->object(57)->NomeColunaAPI(), "TituloTipoCobranca");
    const TDeDadosParaJSON *impressao = ListaImpressao->object(0);
    EXPECT_EQ(ListaImpressao->text(0), "TIPO_IMPRESSAO_PLUGBOLETO");
    EXPECT_EQ(impressao->NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(impressao->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(ListaConvenio->text(8), "Conta");
    EXPECT_EQ(ListaConvenio->object(8)->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(ListaConta->object(9)->TipoDoCampoJSON(), tpBoolean);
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
        const int i = c.list->indexOf(QString::fromLatin1(c.key));
        // A missing key gives -1, which must not reach object(), so the test stops here instead of
        // going on.
        ASSERT_GE(i, 0) << c.key;
        EXPECT_EQ(c.list->object(i)->NomeColunaAPI(), c.api) << c.key;
        EXPECT_EQ(c.list->object(i)->TipoDoCampoJSON(), c.type) << c.key;
    }
    EXPECT_TRUE(ListaConvenio->object(ListaConvenio->indexOf("ConvenioApiKey"))
                    ->NomeColunaDataSet()
                    .isEmpty());
    EXPECT_EQ(ListaTitulo->indexOf("NAO_EXISTE"), -1);
}

TEST(JsonMapRelease, OneFailingEntryDoesNotStopTheOthers) {
    initializeDeDadosParaJson();
    // Fetched before the release, since the lists are gone afterwards. From then on the pointer
    // serves as an address to compare with.
    const TDeDadosParaJSON *failing = ListaCedente->object(3);
    int released = 0;
    finalizeDeDadosParaJson([&](TDeDadosParaJSON *o) {
        if (o == failing) {
            // Deleted before the throw, so the entry does not leak. The throw also skips the
            // counter below.
            delete o;
            throw std::runtime_error("release failed");
        }
        ++released;
        delete o;
    });
    // The lists hold 95 entries together; the failing one is not counted, so 94 remain.
    EXPECT_EQ(released, 58 + 1 + 11 + 10 + 15 - 1);
    EXPECT_EQ(ListaTitulo, nullptr);
    EXPECT_EQ(ListaCedente, nullptr);
    EXPECT_EQ(ListaConvenio, nullptr);
    finalizeDeDadosParaJson(); // nothing left: no second release
}

} // namespace
} // namespace zservices
