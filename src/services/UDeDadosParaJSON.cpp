// The bank-slip JSON field map: its entries and the lists built at load.
#include "UDeDadosParaJSON.h"

#include <utility>

namespace zservices {

// Builds and frees five global lists that describe bank-slip fields for JSON. Two of them are
// keyed by dataset column, and their entries also hold the API name and the type; the other three
// are keyed by the API name, and their entries hold only the type. Constant tables supply the
// content, columnList and keyList turn them into lists, and releaseList takes them down. The
// globals are null until initializeDeDadosParaJson runs and again after finalizeDeDadosParaJson,
// and initializeServices relies on that to know whether to build.
TJSONFieldList *ListaTitulo = nullptr;
TJSONFieldList *ListaImpressao = nullptr;
TJSONFieldList *ListaCedente = nullptr;
TJSONFieldList *ListaConta = nullptr;
TJSONFieldList *ListaConvenio = nullptr;

// The texts are taken by value and moved into the members, so a temporary passed in is not copied
// again.
TDeDadosParaJSON::TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : nomeColunaDataSet_(std::move(ANomeColunaDataSet))
    , nomeColunaApi_(std::move(ANomeColunaAPI))
    , tipoDoCampoJson_(ATipoDoCampoJSon) {}

// Compares whole texts without regard to case: "cidade" finds CIDADE, while "ENDERECO" does not
// match ENDERECO_NUMERO_PLUGBOLETO. The scan is linear and stops at the first match, so where a
// key repeats the later entries can be reached only by position. Callers must check for -1 before
// using the result as an index.
int TJSONFieldList::indexOf(const QString &text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].text.compare(text, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// The first text serves twice: columnList uses it as the list key and stores it in the entry as
// the column name.
struct TitleEntry {
    const char *column; // also the key; "" for the entries without dataset column
    const char *api;
    TJSONTipoCampo type;
};

// Rows enter the list in this order. Where no separate column name exists, some rows repeat the
// API name as the key, as SacadoEnderecoPais does. VALOR is the only amount typed tpMoney;
// DESCONTO and MULTA go as tpString.
const TitleEntry kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// Unlike TitleEntry it names no dataset column, so an entry built from it cannot tell where its
// value comes from.
struct KeyEntry {
    const char *key; // the API key; the entry holds only the type
    TJSONTipoCampo type;
};

const KeyEntry kCedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// The two flags at the end are tpBoolean; the bank, branch and account numbers are texts, which
// keep leading zeros.
const KeyEntry kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// Lookups go by these exact spellings, apart from case, so changing one makes indexOf return -1
// for code that still uses the old key. This table mixes three types: three keys are tpBoolean,
// two are tpInteger and the rest are tpString.
const KeyEntry kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// N is deduced from the array itself, so a row can be added to a table without a count to
// maintain. The caller receives a new list and has to free it, which releaseList does for the
// globals.
template <std::size_t N>
TJSONFieldList *columnList(const TitleEntry (&entries)[N]) {
    auto *list = new TJSONFieldList;
    for (const TitleEntry &e : entries) {
        const QString column = QString::fromLatin1(e.column);
        // fromLatin1 copies the characters, so the list does not depend on the table afterwards.
        // The table texts must stay within Latin-1.
        list->addObject(column, new TDeDadosParaJSON(column, QString::fromLatin1(e.api), e.type));
    }
    return list;
}

template <std::size_t N>
TJSONFieldList *keyList(const KeyEntry (&entries)[N]) {
    auto *list = new TJSONFieldList;
    for (const KeyEntry &e : entries) {
        // Both names in the entry stay empty; the API name exists only as the list key, so code
        // that holds just the entry cannot recover it.
        list->addObject(QString::fromLatin1(e.key), new TDeDadosParaJSON({}, {}, e.type));
    }
    return list;
}

// Takes the global by reference so that it can set it to null. A second call, or a call before the
// lists were built, returns at once.
void releaseList(TJSONFieldList *&global, const std::function<void(TDeDadosParaJSON *)> &release) {
    if (global == nullptr) {
        return;
    }
    for (int i = 0; i < global->count(); ++i) {
        TDeDadosParaJSON *object = global->object(i);
        // The slot is emptied before the object goes, so the list never holds a pointer to a freed
        // entry, even when the release throws.
        global->clearObject(i);
        try {
            if (release) {
                // A given callback takes over the object and must free it; without one the entry
                // is deleted here.
                release(object);
            } else {
                delete object;
            }
        } catch (...) {
            // One entry that fails to go must not keep the others.
        }
    }
    // Every slot has been cleared by now, so only the list itself is left to free.
    delete global;
    // Null tells initializeServices that the map has to be built again at the next load.
    global = nullptr;
}

} // namespace

// Expects the five globals to be null, as it overwrites them without freeing what they held.
// initializeServices keeps to this by calling it on the first load or after the lists were
// released.
void initializeDeDadosParaJson() {
    ListaTitulo = columnList(kTitulo);
    // A local table is enough, because columnList copies its texts before this function returns.
    const TitleEntry impressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}};
    ListaImpressao = columnList(impressao);
    ListaCedente = keyList(kCedente);
    ListaConta = keyList(kConta);
    ListaConvenio = keyList(kConvenio);
}

// The same callback serves all five lists. finalizeServices passes none, so the entries are then
// deleted directly.
void finalizeDeDadosParaJson(const std::function<void(TDeDadosParaJSON *)> &release) {
    releaseList(ListaTitulo, release);
    releaseList(ListaImpressao, release);
    releaseList(ListaCedente, release);
    releaseList(ListaConta, release);
    releaseList(ListaConvenio, release);
}

} // namespace zservices
