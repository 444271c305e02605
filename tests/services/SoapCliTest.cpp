// zelta-soap driven in-process: its five views over the registries filled at load, and its
// errors on stderr with a non-zero result.
#include "SoapCli.h"

#include "SampleValues.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/HttpForm.h"
#include "platform/soap/MessageBounds.h"
#include "platform/soap/SoapRuntime.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Holds the outcome of one in-process run. The bytes stay beside the decoded text because a
// request may be declared and written in ISO-8859-1: a lone E7 byte is not valid UTF-8, so out
// would show a replacement character where bytes still has the ç. Checks on encodings and round
// trips therefore use bytes.
struct CliRun {
    int rc;
    QByteArray bytes; // standard output as written
    QString out;      // the same, read as UTF-8
    QString err;
};

// Runs the tool's entry point on in-memory devices, so a test needs no child process and sees the
// registries of its own process. With the default input the command finds an empty standard input
// and meets its end at once.
CliRun run(const QStringList &args, const QByteArray &input = {}) {
    QBuffer out;
    QBuffer in;
    in.setData(input);
    out.open(QIODevice::WriteOnly);
    in.open(QIODevice::ReadOnly);
    QString err;
    QTextStream e(&err);
    const int rc = zsoapcli::run(args, out, in, e);
    // The flush comes before the braces below copy err, so the returned text does not depend on
    // what the stream still holds.
    e.flush();
    return {rc, out.data(), QString::fromUtf8(out.data()), err};
}

// The tests share one temporary folder and one environment variable, ZELTA_SETTINGS. A test that
// points the variable at another file has to put the old value back, because the next test in the
// process reads the same variable.
class SoapCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Created before the suite's first test: file() and requestWith() both dereference dir_.
        dir_ = new QTemporaryDir;
        // No settings file: the namespaces take their default hosts.
        qputenv("ZELTA_SETTINGS", (dir_->path() + "/none.ini").toUtf8());
    }
    // QTemporaryDir's destructor removes the folder together with the files that file() wrote into
    // it.
    static void TearDownTestSuite() { delete dir_; }

    // A file in the suite's folder with `text`; its path.
    static QString file(const QString &name, const QByteArray &text) {
        // The same name gives the same path and the old content is truncated, so a test must
        // finish with one version of a file before it asks for the next.
        const QString path = dir_->filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, which does
        // not compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text may still be in QFile's buffer after this call; f closes when the function
        // returns, so it is on disk before a caller opens the path.
        f.write(text);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    // request --values with `json`.
    static CliRun requestWith(const QString &port, const QString &op, const QByteArray &json) {
        // Each call overwrites values.json. That works because run() is synchronous: the tool has
        // read the file by the time the next call replaces it.
        return run({"request", port, op, "--values", file("values.json", json)});
    }
    static inline QTemporaryDir *dir_ = nullptr;
};

TEST_F(SoapCliTest, UnitsInRegistrationOrder) {
    const CliRun r = run({"units"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Guards the calls of first() and last() below, which must not be made on an empty list.
    ASSERT_GE(lines.size(), 8);
    // Only the ends of the list and one line within it are pinned, so a unit registered between
    // them does not break the test, while a change of the first or last one does.
    EXPECT_EQ(lines.first(), "WSIntegracaoRavex\t3\t49\t35\t16\t0");
    EXPECT_TRUE(lines.contains("ApisulLog\t1\t12\t88\t19\t0"));
    EXPECT_EQ(lines.last(), "U_AverbacaoSeguroATM\t1\t7\t0\t0\t0");
}

TEST_F(SoapCliTest, TypesOperationsAndLookUp) {
    // WS_CEP is small enough for its whole output to be compared; ApisulLog below is checked by
    // its beginning only.
    CliRun r = run({"types", "WS_CEP"});
    EXPECT_EQ(r.out, "class\turn:ActionWebService\tCepStruct\tCepStruct\n"
                     "array\turn:ActionWebService\tCepStructArray\tCepStructArray\n");
    r = run({"types", "ApisulLog"});
    // The third column is the XML name and the fourth the class name. They differ here, as
    // BaseModeloIntegracao is registered under the class name BaseModeloIntegracao2, and the line
    // after it is an alias.
    EXPECT_TRUE(r.out.startsWith("class\thttp://schemas.datacontract.org/2004/07/"
                                 "ApisulLog.Integracao.Modelo\tBaseModeloIntegracao\t"
                                 "BaseModeloIntegracao2\nalias\t"));
    r = run({"operations", "ISMP"});
    // Six tab-separated columns: operation, SOAP action, name of the result element, style,
    // parameters and result type.
    EXPECT_TRUE(
        r.out.startsWith("InsereSMP\thttp://tempuri.org/ISMP/InsereSMP\tInsereSMPResult\tdocument\t"
                         "token int, smp SMPModeloIntegracao\tRetornoInsereSMP\n"));
    r = run({"operations", "ISDM"});
    // A parameter passed in both directions is marked var and one that only comes back is marked
    // out; a plain input such as MaxErrors has no mark.
    EXPECT_TRUE(r.out.contains("\trpc\tProviderName string, Delta anyType, MaxErrors int, "
                               "var OwnerData anyType, out ErrorCount int\tanyType\n"));
    r = run({"operations", "SiviraFullWebServiceHttpGet"});
    // An operation without action or result leaves those columns empty but keeps their tabs, so a
    // script that splits the line still finds six columns.
    EXPECT_TRUE(r.out.contains(
        "GravarLog\t\t\thttp-get\tLogin string, Senha string, Texto string, Arquivo string\t\n"));
    r = run({"lookup", "urn:ActionWebService", "CepStruct"});
    EXPECT_EQ(r.out, "CepStruct\tWS_CEP\n");
    // The key is the namespace with the XML name, and the answer is the class name with its unit:
    // StatusVeiculo is found as StatusVeiculo2.
    r = run({"lookup", "http://tempuri.org/sivirafull/Service.asmx", "StatusVeiculo"});
    EXPECT_EQ(r.out, "StatusVeiculo2\tWSIntegracaoRavex\n");
}

TEST_F(SoapCliTest, RequestIsWellFormedWithTheRequiredElements) {
    // Without --values the request is built from empty arguments, so only what must be written
    // appears in it.
    const CliRun r = run({"request", "SiviraFullWebServiceSoap", "ImportarRoteiroViagem"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QXmlStreamReader xml(r.out);
    QStringList names;
    // Reads to the end of the document, not just to the last expected element, so that hasError()
    // below speaks for the whole text. The loop also ends on malformed input, since atEnd() is
    // true after an error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            names << xml.name().toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Roteiro's elements are all optional: the object is there, empty.
    EXPECT_EQ(names, (QStringList{"Envelope", "Body", "ImportarRoteiroViagem", "Login", "Senha",
                                  "Roteiro"}));
}

TEST_F(SoapCliTest, ErrorsGoToStderrWithNonZeroResult) {
    struct Case {
        QStringList args;
        int rc;
        const char *message;
    };
    // Result 2 goes with a command line that cannot be understood, such as no command or types
    // without its unit. Result 1 goes with a well-formed command that names something not
    // registered.
    const Case cases[] = {
        {{}, 2, "uso: zelta-soap units"},
        {{"types"}, 2, "uso:"},
        {{"types", "Nada"}, 1, "não há unidade Nada"},
        {{"operations", "INada"}, 1, "não há interface INada"},
        {{"lookup", "urn:x", "Y"}, 1, "nada está registrado como Y em urn:x"},
        {{"request", "ISMP", "Nada"}, 1, "a interface ISMP não tem a operação Nada"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString();
        // A failed command leaves standard output empty, so a caller that redirects it to a file
        // does not get half an answer.
        EXPECT_TRUE(r.out.isEmpty());
        // The const char pointer becomes a QString by way of UTF-8, so texts such as "não há"
        // match only while this source file is saved as UTF-8.
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // The usage's last line ends before the error's.
    EXPECT_TRUE(
        run({"--nada"}).err.endsWith("configurações.\nzelta-soap: comando desconhecido: --nada\n"));
    // types takes exactly one unit. With two, the usage comes first and the error last, so the
    // reason is the final line on the terminal.
    EXPECT_TRUE(run({"types", "A", "B"})
                    .err.endsWith("configurações.\nzelta-soap: número errado de argumentos para "
                                  "types\n"));
}

// Indentation alone could make the JSON of a deep message of small elements hundreds of
// times its size: then it is written on one line, the same values.
TEST_F(SoapCliTest, DecodeOutputStaysInProportionToTheMessage) {
    // open and close grow together: each pass adds two opening tags at the end of open and the
    // matching closing tags at the front of close, which keeps the nesting right.
    QByteArray open = "<ns1:listPontoSMP><a:SMPPontoModeloIntegracao><a:Documentos>";
    QByteArray close = "</a:Documentos></a:SMPPontoModeloIntegracao></ns1:listPontoSMP>";
    // The 25 passes put the innermost items 54 JSON levels deep: 4 levels down to Documentos, then
    // an object and a list for each pass. At four blanks a level that is 216 blanks before each of
    // 10,000 items, over 2 MB of indentation against 40,000 bytes of <i/>.
    for (int i = 0; i < 25; ++i) {
        open += "<a:SMPPontoDocumentoSMPModeloIntegracao><a:ListDocumentoSMP>";
        close.prepend("</a:ListDocumentoSMP></a:SMPPontoDocumentoSMPModeloIntegracao>");
    }
    const QByteArray message =
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:ns1=\"http://tempuri.org/\" xmlns:a=\"urn:a\"><e:Body><ns1:InserePontoSMP>" +
        open + QByteArray("<i/>").repeated(10000) + close +
        "</ns1:InserePontoSMP></e:Body></e:Envelope>";
    const CliRun r = run({"decode", "ISMP", "InserePontoSMP"}, message);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // Twice the message's size leaves room for keys and punctuation but not for the indentation,
    // so this fails if the output is indented after all.
    EXPECT_LE(r.bytes.size(), 2 * message.size());
    QJsonValue v = QJsonDocument::fromJson(r.bytes).object()["listPontoSMP"];
    // Indexing a QJsonValue of the wrong shape gives an undefined value and does not crash. A
    // level missing on the way down therefore shows up as a size of 0 in the check after the loop.
    v = v[0]["Documentos"];
    for (int i = 0; i < 25; ++i) {
        v = v[0]["ListDocumentoSMP"];
    }
    EXPECT_EQ(v.toArray().size(), 10000);
    // A shallow message stays indented.
    EXPECT_TRUE(
        run({"decode", "ISMP", "InserePontoSMP"}, run({"request", "ISMP", "InserePontoSMP"}).bytes)
            .out.startsWith("{\n    \""));
}

TEST_F(SoapCliTest, DecodeRefusesWhatIsNotTheOperationsMessage) {
    const CliRun good = run({"request", "SiviraFullWebServiceSoap", "GravarLog"});
    ASSERT_EQ(good.rc, 0);
    // The tool ends its output with a line break. It is trimmed so that what the cases append
    // follows the closing tag directly.
    const QByteArray envelope = good.bytes.trimmed();
    struct Case {
        const char *port;
        QByteArray input;
        const char *message;
    };
    // Three cases alter one valid envelope, so only the alteration can cause the refusal. Blanks
    // after the root element are legal XML, which leaves the size as the one reason to refuse the
    // padded message. The element with 100,000 attributes takes about 500,000 bytes, far below the
    // size limit, and it repeats one name, which is not well-formed either: the expected text
    // shows that the count is checked first.
    const Case cases[] = {
        {"SiviraFullWebServiceSoap", "", "a mensagem está vazia"},
        {"SiviraFullWebServiceSoap", envelope + "<x/>", "Extra content at end of document"},
        {"SiviraFullWebServiceSoap",
         QByteArray(envelope).replace("<ns1:Login>", "<Login>").replace("</ns1:Login>", "</Login>"),
         "parameter Login without a namespace"},
        {"SiviraFullWebServiceSoap", envelope + QByteArray(zsoap::kMaxMessageBytes, ' '),
         "a mensagem passa do limite de 16 MB"},
        // Refused before the reader that tells a request from a response reads it.
        {"SiviraFullWebServiceSoap", "<e" + QByteArray(" a=''").repeated(100000) + "/>",
         "more than 256 attributes on one element"},
        {"SiviraFullWebServiceHttpGet", "", "empty message: GravarLog takes parameters"},
        {"SiviraFullWebServiceHttpGet", "Autenticar?Login=a",
         "a request of operation 'Autenticar', not GravarLog"},
        {"SiviraFullWebServiceHttpGet", "GravarLog?Login=%E", "bad % escape"},
    };
    for (const Case &c : cases) {
        const CliRun r = run({"decode", c.port, "GravarLog"}, c.input);
        EXPECT_EQ(r.rc, 1) << c.message;
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
        // The error is the first thing on stderr. A message that is refused does not bring up the
        // usage, unlike a wrong command line.
        EXPECT_TRUE(r.err.startsWith("zelta-soap: ") && r.err.contains(c.message))
            << r.err.toStdString();
    }
}

TEST_F(SoapCliTest, DescribeListsElementsInWireOrderWithTheirFlags) {
    struct Case {
        QStringList args;
        QString expected; // whole output, or its start when it ends in "..."
    };
    // The class cases show how flags are joined by commas in the third column: context is optional
    // and unqualified, while fields is a repeated element and also carries nillable and unbounded.
    const Case cases[] = {
        {{"describe", "WS_CEP", "CepStructArray"},
         "array\turn:ActionWebService\tCepStructArray\tCepStructArray\tof CepStruct\n"},
        // The base's elements first; then the class's own.
        {{"describe", "ApisulLog", "SMPModeloIntegracao2"},
         "class\thttp://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\t"
         "SMPModeloIntegracao\tSMPModeloIntegracao2\tbase BaseModeloIntegracao2\n"
         "AnoSMP\tshort\toptional\nCNPJEmbarcador\tstring\toptional,nillable\n..."},
        {{"describe", "WS_PamCard", "requestTO"},
         "class\thttp://tempuri.org\trequestTO\trequestTO\n"
         "context\tstring\toptional,unqualified\n"
         "fields\tfieldTO\toptional,nillable,unbounded,unqualified\n"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(c.args);
        // Fatal, because comparing the text of a failed command would only add noise to the error
        // already shown.
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        if (c.expected.endsWith("...")) {
            // Cutting the three dots leaves the expected beginning; the rest of a long listing is
            // not pinned.
            EXPECT_TRUE(r.out.startsWith(c.expected.chopped(3))) << r.out.toStdString();
        } else {
            EXPECT_EQ(r.out, c.expected);
        }
    }
    const CliRun e = run({"describe", "WSCargas", "FormaAverbacaoCTE"});
    EXPECT_TRUE(e.out.startsWith("enum\t")) << e.out.toStdString();
    // The leading line break makes Definitiva start a line, and the single string shows that
    // Provisoria follows it directly.
    EXPECT_TRUE(e.out.contains("\nDefinitiva\tDefinitiva\nProvisoria\tProvisoria\n"));
    EXPECT_EQ(run({"describe", "WS_CEP", "Nada"}).rc, 1);
}

TEST_F(SoapCliTest, HttpPortsTakeAQueryStringOrAFormBody) {
    // The values hold what a query string gives a meaning to (&, =, + and the blank) and one
    // letter outside ASCII. A missing escape would split or change a value.
    const QByteArray json = R"({"Login": "joão & cia", "Senha": "a=b+c"})";
    const CliRun get = requestWith("SiviraFullWebServiceHttpGet", "Autenticar", json);
    ASSERT_EQ(get.rc, 0) << get.err.toStdString();
    // ã becomes its two UTF-8 bytes, %C3%A3, and the blank %20. The + of the password must travel
    // as %2B, since a form's reader turns a bare + into a blank. The operation's name and a
    // question mark come before the fields.
    EXPECT_EQ(get.bytes, "Autenticar?Login=jo%C3%A3o%20%26%20cia&Senha=a%3Db%2Bc\n");
    const CliRun post = requestWith("SiviraFullWebServiceHttpPost", "Autenticar", json);
    // The POST body has the same fields with the same escapes, but no operation name in front.
    EXPECT_EQ(post.bytes, "Login=jo%C3%A3o%20%26%20cia&Senha=a%3Db%2Bc\n");
    // A browser's form writes a space as '+'.
    const CliRun decoded =
        run({"decode", "SiviraFullWebServiceHttpPost", "Autenticar"}, "Login=jo%C3%A3o+%26+cia");
    ASSERT_EQ(decoded.rc, 0) << decoded.err.toStdString();
    // Senha is absent from the body and decodes as empty text, not as an error. Comparing parsed
    // objects keeps key order and spacing out of the check.
    EXPECT_EQ(QJsonDocument::fromJson(decoded.bytes).object(),
              QJsonDocument::fromJson(R"({"Login": "joão & cia", "Senha": ""})").object());
}

TEST_F(SoapCliTest, RequestIsPrintedInTheEncodingItDeclares) {
    const CliRun latin1 =
        requestWith("ATMWebSvrPortType", "averbaCTe", R"({"usuario": "Poupança €"})");
    ASSERT_EQ(latin1.rc, 0) << latin1.err.toStdString();
    // Checked on bytes, since this output is not UTF-8. The reference expected below is the euro
    // sign's code point U+20AC in decimal, 8364.
    EXPECT_TRUE(latin1.bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // ç is one byte in Latin-1; the euro sign has none, so it travels as a reference.
    EXPECT_TRUE(latin1.bytes.contains("Poupan\xE7"
                                      "a &#8364;<"))
        << latin1.bytes.toStdString();
    const CliRun utf8 =
        requestWith("SiviraFullWebServiceSoap", "GravarLog", R"({"Texto": "Poupança"})");
    // ç takes two bytes here. The literal is split after A7 because a hex escape in C++ takes in
    // as many hex digits as follow it, and the a of "Poupança" is one.
    EXPECT_TRUE(utf8.bytes.contains("Poupan\xC3\xA7"
                                    "a<"))
        << utf8.bytes.toStdString();
}

TEST_F(SoapCliTest, ValuesThatDoNotFitAreRefusedWithTheirPlace) {
    struct Case {
        const char *op;
        QByteArray json;
        const char *message;
    };
    // Each expected text begins with the path to the value: names joined by dots, list positions
    // in brackets counted from 0. In the case with two nulls the error falls on NumeroSMP because
    // Status is nillable and passes. The range cases sit just outside their type where they can:
    // -32769 for short, -1 for unsignedByte and 2147483648, which is 2^31, for int.
    const Case cases[] = {
        {"CancelaSMP", R"({"Usuario": "x"})", "Usuario: CancelaSMP não tem o parâmetro"},
        {"InsereSMP", R"({"token": 1.5})", "token: esperado um número inteiro"},
        {"InsereSMP", R"({"smp": {"Pontos": 1}})", "smp.Pontos: esperada uma lista"},
        {"InsereSMP", R"({"smp": {"Nada": 1}})", "smp.Nada: SMPModeloIntegracao não tem"},
        {"InsereSMP", R"({"smp": {"DataInicioViagem": "ontem"}})", "smp.DataInicioViagem:"},
        {"InsereSMP", R"({"token": null})", "token: null não é aceito: o elemento (int)"},
        {"InsereSMP", R"({"smp": {"Status": null, "NumeroSMP": null}})",
         "smp.NumeroSMP: null não é aceito"},
        {"InsereSMP", R"({"smp": {"AnoSMP": 70000}})",
         "smp.AnoSMP: 70000 está fora do intervalo de short (-32768 a 32767)"},
        {"InsereSMP", R"({"smp": {"AnoSMP": -32769}})", "smp.AnoSMP: -32769 está fora"},
        {"InserePontoSMP", R"({"listPontoSMP": [{"IdTipoPontoSMP": -1}]})",
         "listPontoSMP[0].IdTipoPontoSMP: -1 está fora do intervalo de unsignedByte (0 a 255)"},
        {"InserePontoSMP", R"({"listPontoSMP": [{"IdTipoPontoSMP": 300}]})",
         "listPontoSMP[0].IdTipoPontoSMP: 300 está fora"},
        {"InsereSMP", R"({"token": 2147483648})",
         "token: 2147483648 está fora do intervalo de int"},
        // 2^53 + 1 arrives as 2^53 + 2 from JSON's doubles.
        {"InserePontoSMP", R"({"idSMP": 9007199254740993})",
         "idSMP: 9007199254740992 está fora do intervalo de long (-9007199254740992 a "
         "9007199254740992)"},
        {"InsereSMP", "[1]", "não é um objeto JSON"},
        {"InsereSMP", "{", "não é um objeto JSON"},
    };
    for (const Case &c : cases) {
        const CliRun r = requestWith("ISMP", c.op, c.json);
        EXPECT_EQ(r.rc, 1) << c.json.toStdString();
        // The values are checked before anything is printed, so no partial request comes out.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // The edges themselves pass, and a nillable element takes null as nil.
    const CliRun edges = requestWith(
        "ISMP", "InsereSMP",
        R"({"token": -2147483648, "smp": {"AnoSMP": 32767, "IdRota": null, "Status": null}})");
    ASSERT_EQ(edges.rc, 0) << edges.err.toStdString();
    // The angle brackets make the number the element's whole text, so a longer number that
    // contains it would not match.
    EXPECT_TRUE(edges.bytes.contains(">-2147483648<") && edges.bytes.contains(">32767<"));
    EXPECT_TRUE(edges.bytes.contains("IdRota xsi:nil=\"true\"/>")) << edges.bytes.toStdString();
    const CliRun back = run({"decode", "ISMP", "InsereSMP"}, edges.bytes);
    ASSERT_EQ(back.rc, 0) << back.err.toStdString();
    const QJsonObject smp = QJsonDocument::fromJson(back.bytes).object()["smp"].toObject();
    // isNull() is false for a key that is missing, so this also proves that both elements came
    // back as explicit nulls.
    EXPECT_TRUE(smp["IdRota"].isNull() && smp["Status"].isNull()) << back.out.toStdString();
    EXPECT_EQ(smp["AnoSMP"].toInt(), 32767);
    // Decimals travel as text so that no digit is lost.
    const CliRun decimal =
        requestWith("ICargas", "CriarFaixaTemperatura", R"({"faixaInicial": -18.5})");
    EXPECT_EQ(decimal.rc, 1);
    // The number -18.5 is refused although it would fit; the caller has to write it as the text
    // "-18.5".
    EXPECT_TRUE(decimal.err.contains("faixaInicial: esperado um texto (decimal)"))
        << decimal.err.toStdString();
    // Nor is a number turned into text for a string parameter: the 5 would have to be quoted.
    const CliRun text = requestWith("SiviraFullWebServiceSoap", "GravarLog", R"({"Login": 5})");
    EXPECT_TRUE(text.err.contains("Login: esperado um texto (string)")) << text.err.toStdString();
    // A values file that cannot be opened is an error. The command does not fall back on an empty
    // request.
    EXPECT_EQ(run({"request", "ISMP", "BuscaListaSMP", "--values", dir_->filePath("none.json")}).rc,
              1);
}

TEST_F(SoapCliTest, ResponsesDecodeWithTheirResultAndOutParameters) {
    ASSERT_EQ(run({"units"}).rc, 0); // registers the services
    const zsoap::TypeInfo *cep =
        zsoap::remTypeRegistry().findType("urn:ActionWebService", "CepStruct");
    // Fatal, because the type is dereferenced a few lines below.
    ASSERT_NE(cep, nullptr);
    zsoap::SoapValue list;
    auto item = std::make_unique<zsoap::TRemotable>(*cep);
    item->set("cep", zsoap::SoapValue::ofText("01001-000"));
    // The item is moved into the list, which owns it from here on; the local pointer is empty
    // afterwards.
    list.items.push_back(zsoap::SoapValue::ofObject(std::move(item)));
    const zsoap::EnvelopeWriter writer(zsoap::invRegistry(), zsoap::remTypeRegistry());
    // decode accepts a response as well as a request. The result comes back under the key
    // "return", and the elements that were not set on the item come back as empty text.
    CliRun r = run({"decode", "ISDMCep", "ConsultaCep"},
                   writer.response("ISDMCep", "ConsultaCep", &list, {}));
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.bytes).object(),
              QJsonDocument::fromJson(R"({"return": [{"cod_munic": "", "cep": "01001-000",
                  "endereco": "", "uf": "", "nome_munic": "", "bairro": ""}]})")
                  .object());

    // One place for each parameter in declared order: ProviderName, Delta, MaxErrors, OwnerData
    // and ErrorCount. Places 0 to 2 are inputs, and a response does not carry them.
    std::vector<zsoap::SoapValue> args(5);
    args[3].variant = 12;                     // var OwnerData
    args[4] = zsoap::SoapValue::ofInteger(2); // out ErrorCount
    const zsoap::SoapValue result;            // an empty Variant: nil
    r = run({"decode", "ISDM", "AS_ApplyUpdates"},
            writer.response("ISDM", "AS_ApplyUpdates", &result, args));
    EXPECT_EQ(
        QJsonDocument::fromJson(r.bytes).object(),
        QJsonDocument::fromJson(R"({"return": null, "OwnerData": 12, "ErrorCount": 2})").object());
    EXPECT_EQ(run({"decode", "ISDM", "AS_ApplyUpdates"}, "<nada/>").rc, 1);

    // An HTTP port answers with a bare document named after the result's type.
    r = run({"decode", "SiviraFullWebServiceHttpGet", "Autenticar"},
            "<?xml version=\"1.0\"?><Retorno xmlns=\"http://tempuri.org/sivirafull/Service.asmx\">"
            "<Id>3</Id><Mensagem>Poupança</Mensagem></Retorno>");
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.bytes).object(),
              QJsonDocument::fromJson(R"({"return": {"Id": 3, "Mensagem": "Poupança"}})").object());
    // The document is well formed and names a type the unit knows, but Autenticar returns Retorno,
    // so the root's name alone is enough to refuse it.
    r = run({"decode", "SiviraFullWebServiceHttpGet", "Autenticar"}, "<StatusVeiculo/>");
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("expected Retorno, found StatusVeiculo")) << r.err.toStdString();
}

// request, decode, request --values: the same bytes for every operation of every port, once
// with the values an empty request has and once with values in every element.
TEST_F(SoapCliTest, EveryOperationRoundTripsThroughJsonExactly) {
    ASSERT_EQ(run({"units"}).rc, 0);
    const zsoap::EnvelopeWriter writer(zsoap::invRegistry(), zsoap::remTypeRegistry());
    const zsoap::HttpForm form(zsoap::invRegistry());
    // Counts what the loops reach; with empty registries the test would otherwise pass without
    // checking anything.
    int operations = 0;
    for (const zsoap::InterfaceRegistration &port : zsoap::invRegistry().interfaces()) {
        const QString name = QString::fromStdString(port.name());
        for (const zsoap::MethodDecl &m : port.decl->methods) {
            const QString op = QString::fromStdString(m.name);
            // Adds the port and operation to a failure message, which would otherwise not tell
            // which of the many passes failed.
            SCOPED_TRACE((name + '.' + op).toStdString());
            const CliRun empty = run({"request", name, op});
            ASSERT_EQ(empty.rc, 0) << empty.err.toStdString();

            std::vector<zsoap::SoapValue> args;
            for (const zsoap::ParamDecl &p : m.params) {
                args.push_back(sampleValue(p.type, 3));
            }
            QByteArray full;
            // The full message is built by the library, not by the tool, so it has to take the
            // shape the tool prints for each binding. For GET that means the operation's name and
            // a question mark in front of the fields.
            switch (port.decl->binding) {
            case zsoap::Binding::Soap:
                full = writer.request(port.name(), m.name, args);
                break;
            case zsoap::Binding::HttpGet:
                full = QByteArray::fromStdString(m.name) + '?' +
                       form.request(port.name(), m.name, args);
                break;
            case zsoap::Binding::HttpPost:
                full = form.request(port.name(), m.name, args);
                break;
            }
            // The tool's final line break is cut from its output, as the library's message has
            // none. The same cut is made on the second request below.
            for (const QByteArray &message : {empty.bytes.chopped(1), full}) {
                const CliRun decoded = run({"decode", name, op}, message);
                ASSERT_EQ(decoded.rc, 0) << decoded.err.toStdString();
                // The decoded JSON goes back in unchanged as the values. Whatever decode loses or
                // request writes differently shows as a difference in the bytes.
                const CliRun again = requestWith(name, op, decoded.bytes);
                ASSERT_EQ(again.rc, 0) << again.err.toStdString();
                EXPECT_EQ(again.bytes.chopped(1), message);
            }
            ++operations;
        }
    }
    // An operation added to or removed from a unit changes this total, and the number has to
    // follow.
    EXPECT_EQ(operations, 281);
}

TEST_F(SoapCliTest, SettingsThatCannotBeUsedAreReported) {
    const QByteArray before = qgetenv("ZELTA_SETTINGS");
    // The tool reads its settings on each run, so changing the variable between two calls in one
    // process is enough. This root holds & and <, and the command stops without printing anything.
    qputenv("ZELTA_SETTINGS",
            file("lt.ini", "[Services]\nDataContractRoot=http://x/a&b<c\n").toUtf8());
    CliRun r = run({"units"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("Services/DataContractRoot")) << r.err.toStdString();

    qputenv("ZELTA_SETTINGS", file("garbled.ini", "[Services\nnot a setting\n").toUtf8());
    r = run({"units"});
    // A file that cannot be parsed only earns a warning: the command still succeeds, unlike with
    // the unusable value above.
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.err.contains("não é um arquivo de configurações válido")) << r.err.toStdString();
    // The checks in this test are non-fatal, so this line is reached even when one of them fails,
    // and later tests get the suite's own setting back.
    qputenv("ZELTA_SETTINGS", before);
}

TEST_F(SoapCliTest, WsdlTakesTheEndpointFromTheSettings) {
    const QByteArray before = qgetenv("ZELTA_SETTINGS");
    qputenv("ZELTA_SETTINGS",
            file("endpoints.ini", "[Endpoints]\nICargas=https://cargas.example/ws\n").toUtf8());
    QTemporaryDir out;
    CliRun r = run({"wsdl", "ICargas", out.path()});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList paths = r.out.split('\n', Qt::SkipEmptyParts);
    // The description and at least one schema file; it also guards the index below.
    ASSERT_GE(paths.size(), 2);
    // The tool prints the paths it wrote, the description first and the schemas after it.
    EXPECT_EQ(paths[0], out.filePath("ICargas.wsdl"));
    QFile wsdl(paths[0]);
    ASSERT_TRUE(wsdl.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wsdl.readAll().contains("location=\"https://cargas.example/ws\""));
    for (const QString &path : paths.mid(1)) {
        EXPECT_TRUE(path.endsWith(".xsd") && QFile::exists(path)) << path.toStdString();
    }
    // No address for this port: the placeholder.
    r = run({"wsdl", "ISDM", out.path()});
    QFile isdm(out.filePath("ISDM.wsdl"));
    ASSERT_TRUE(isdm.open(QIODevice::ReadOnly));
    EXPECT_TRUE(isdm.readAll().contains("endereco-nao-configurado.invalid/ISDM"));

    // A target folder that does not exist makes the command fail.
    EXPECT_EQ(run({"wsdl", "ICargas", out.filePath("nada")}).rc, 1);

    // A link in the folder is replaced by the file, the file it points to left alone.
    const QString elsewhere = file("elsewhere.txt", "not a description");
    // The old file has to go first, as QFile::link does not overwrite an existing name.
    ASSERT_TRUE(QFile::remove(out.filePath("ICargas.wsdl")));
    ASSERT_TRUE(QFile::link(elsewhere, out.filePath("ICargas.wsdl")));
    ASSERT_EQ(run({"wsdl", "ICargas", out.path()}).rc, 0);
    EXPECT_FALSE(QFileInfo(out.filePath("ICargas.wsdl")).isSymLink());
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "not a description");
    // No hidden work file may stay behind after the replacement. QDir::Hidden is needed because
    // entryList otherwise leaves out names that begin with a dot.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Hidden | QDir::Files, QDir::Name).filter(".ICargas"),
              QStringList());
    // An endpoint without a scheme and host is refused, and the error names the key so that the
    // user can find the line.
    qputenv("ZELTA_SETTINGS", file("endpoint-bad.ini", "[Endpoints]\nICargas=cargas\n").toUtf8());
    r = run({"wsdl", "ICargas", out.path()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains("Endpoints/ICargas")) << r.err.toStdString();
    qputenv("ZELTA_SETTINGS", before);
}

} // namespace
