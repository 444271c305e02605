// zelta-soap driven in-process: its five views over the registries filled at load, and its
// errors on stderr with a non-zero result.
#include "SoapCli.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int rc;
    QString out;
    QString err;
};

CliRun run(const QStringList &args) {
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int rc = zsoapcli::run(args, o, e);
    o.flush();
    e.flush();
    return {rc, out, err};
}

class SoapCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        // No settings file: the namespaces take their default hosts.
        qputenv("ZELTA_SETTINGS", (dir_->path() + "/none.ini").toUtf8());
    }
    static void TearDownTestSuite() { delete dir_; }
    static inline QTemporaryDir *dir_ = nullptr;
};

TEST_F(SoapCliTest, UnitsInRegistrationOrder) {
    const CliRun r = run({"units"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.first(), "WSIntegracaoRavex\t3\t49\t35\t16\t0");
    EXPECT_TRUE(lines.contains("ApisulLog\t1\t12\t88\t19\t0"));
    EXPECT_EQ(lines.last(), "U_AverbacaoSeguroATM\t1\t7\t0\t0\t0");
}

TEST_F(SoapCliTest, TypesOperationsAndLookUp) {
    CliRun r = run({"types", "WS_CEP"});
    EXPECT_EQ(r.out, "class\turn:ActionWebService\tCepStruct\tCepStruct\n"
                     "array\turn:ActionWebService\tCepStructArray\tCepStructArray\n");
    r = run({"types", "ApisulLog"});
    EXPECT_TRUE(r.out.startsWith("class\thttp://schemas.datacontract.org/2004/07/"
                                 "ApisulLog.Integracao.Modelo\tBaseModeloIntegracao\t"
                                 "BaseModeloIntegracao2\nalias\t"));
    r = run({"operations", "ISMP"});
    EXPECT_TRUE(r.out.startsWith(
        "InsereSMP\thttp://tempuri.org/ISMP/InsereSMP\tInsereSMPResult\tdocument\n"));
    r = run({"operations", "SiviraFullWebServiceHttpGet"});
    EXPECT_TRUE(r.out.contains("GravarLog\t\t\trpc\n"));
    r = run({"lookup", "urn:ActionWebService", "CepStruct"});
    EXPECT_EQ(r.out, "CepStruct\tWS_CEP\n");
    r = run({"lookup", "http://tempuri.org/sivirafull/Service.asmx", "StatusVeiculo"});
    EXPECT_EQ(r.out, "StatusVeiculo2\tWSIntegracaoRavex\n");
}

TEST_F(SoapCliTest, RequestIsWellFormedWithTheRequiredElements) {
    const CliRun r = run({"request", "SiviraFullWebServiceSoap", "ImportarRoteiroViagem"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QXmlStreamReader xml(r.out);
    QStringList names;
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
    const Case cases[] = {
        {{}, 2, "uso: zelta-soap units"},
        {{"types"}, 2, "uso:"},
        {{"types", "Nada"}, 1, "no unit Nada"},
        {{"operations", "INada"}, 1, "no interface INada"},
        {{"lookup", "urn:x", "Y"}, 1, "nothing registered as Y in urn:x"},
        {{"request", "ISMP", "Nada"}, 1, "no operation Nada in ISMP"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

} // namespace
