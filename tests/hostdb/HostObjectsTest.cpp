// The host objects as any client of the C interface sees them on a host database: the
// permission function, the traceability code, the error messages, the working company, the
// NLS procedure, the accounting inconsistencies, fault injection, the role's password and the
// session rows.
#include "ExpectedRows.h"
#include "hostdb/schema/HostDatabase.h"
#include "hostdb/schema/SessionRows.h"
#include "platform/db/DatabaseError.h"

#include <QFile>

using namespace hostdbtest;

namespace {

class HostObjects : public HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        applyScript(QStringLiteral("fixture_r206.sql"));
        db = connect();
    }

    // The value of a one-row, one-column query.
    QVariant scalar(Connection &c, const QString &sql,
                    const std::vector<std::pair<QString, QVariant>> &binds = {}) {
        const QueryResult r = c.query(sql, binds);
        if (r.rows.size() != 1 || r.rows[0].size() != 1) {
            throw std::runtime_error("not one value: " + sql.toStdString());
        }
        return r.rows[0][0];
    }

    // The error text a statement fails with (empty when it succeeds).
    QString errorOf(Connection &c, const QString &sql) {
        try {
            c.exec(sql);
        } catch (const zdb::DatabaseError &e) {
            return e.message();
        }
        return {};
    }

    void injectFault(const QString &routine, const QString &message) {
        db->exec(QStringLiteral("insert into zelta.falha_simulada (rotina, mensagem) values "
                                "(:rotina, :mensagem)"),
                 {{QStringLiteral("rotina"), routine}, {QStringLiteral("mensagem"), message}});
    }

    std::unique_ptr<Connection> db;
};

} // namespace

TEST_F(HostObjects, PermissionFollowsTheConnectionsUser) {
    const QString sql = QStringLiteral("select ZELTA.PERMISSAO_EMPRESA(:empresa) from dual");
    struct Case {
        const char *user;
        QVariant company;
        double expected;
    } cases[] = {
        {"TESTE", 1.0, 1}, {"TESTE", 150.0, 1}, {"TESTE", 7.0, 0},        {"teste", 1.0, 1},
        {"OUTRO", 7.0, 1}, {"OUTRO", 1.0, 0},   {"TESTE", QVariant(), 0}, {"", 1.0, 0},
    };
    for (const auto &c : cases) {
        auto conn = connect(QString::fromLatin1(c.user));
        const QVariant company = c.company.isValid() ? c.company : QVariant();
        EXPECT_EQ(scalar(*conn, sql, {{QStringLiteral("empresa"), company}}).toDouble(), c.expected)
            << c.user << " " << c.company.toString().toStdString();
    }
}

TEST_F(HostObjects, TraceabilityCodeThroughSql) {
    EXPECT_EQ(
        scalar(*db, QStringLiteral("select zelta_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE("
                                   "1, 2437, to_date('09/03/2023 14:30', 'DD/MM/YYYY "
                                   "HH24:MI')) from dual")),
        QVariant(QStringLiteral("001.2437.09032023")));
    EXPECT_FALSE(
        scalar(*db, QStringLiteral("select zelta_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE("
                                   "1, null, sysdate) from dual"))
            .isValid());
}

TEST_F(HostObjects, ErrorMessageFromTheMessageTable) {
    const QString sql =
        QStringLiteral("select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual");
    const auto message = [&](const QVariant &text) {
        return scalar(*db, sql, {{QStringLiteral("1"), text}});
    };
    EXPECT_EQ(message(QStringLiteral("ORA-00001: unique constraint (ZELTA.PK_EMPRESA) violated")),
              QVariant(QStringLiteral("Este registro já está cadastrado. Verifique os dados "
                                      "informados.")));
    EXPECT_EQ(
        message(QStringLiteral("ORA-20001: ZLT-00001: empresa 7")),
        QVariant(QStringLiteral("A empresa informada não está liberada para o seu usuário.")));
    EXPECT_EQ(message(QStringLiteral("no such table: X")),
              QVariant(QStringLiteral("Ocorreu um erro inesperado. Copie as informações técnicas "
                                      "desta mensagem e informe o suporte técnico.")));
    EXPECT_FALSE(message(QVariant()).isValid()) << "null only for an empty text";
}

TEST_F(HostObjects, WorkingCompanyBelongsToTheSession) {
    const QString get = QStringLiteral("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual");
    EXPECT_FALSE(scalar(*db, get).isValid()) << "none until set";
    db->exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"),
             {{QStringLiteral("empresa"), 7.0}});
    EXPECT_EQ(scalar(*db, get).toDouble(), 7);

    auto other = connect();
    EXPECT_FALSE(scalar(*other, get).isValid()) << "another connection has its own";
    other->exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(150); END;"));
    EXPECT_EQ(scalar(*db, get).toDouble(), 7);
}

TEST_F(HostObjects, NlsProcedureSetsDayMonthYearDates) {
    const QString count = QStringLiteral(
        "select count(*) from zelta_ven.romaneio r where r.data_saida = '09/03/2023'");
    // Oracle's default format DD-MON-RR cannot read the text.
    EXPECT_THROW(db->query(count), zdb::DatabaseError);
    db->exec(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(scalar(*db, count).toDouble(), 4); // 1001, 1002, 1004, 1005
    EXPECT_EQ(scalar(*db, QStringLiteral("select to_char(to_date('05/02/2023'), 'DD/MM/YYYY') "
                                         "from dual")),
              QVariant(QStringLiteral("05/02/2023")));
    EXPECT_EQ(scalar(*db, QStringLiteral("select to_number('1,5') from dual")).toDouble(), 1.5)
        << "decimal comma";
}

TEST_F(HostObjects, AccountingFaultLeavesInconsistenciesForGravaAndZera) {
    injectFault(QStringLiteral("ZELTA.PKG_ZELTA.SET_EMPRESA"),
                QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem conta contábil"));
    db->exec(QStringLiteral(
        "insert into zelta.falha_simulada_inconsistencia (rotina, sequencia, codigo_empresa, data, "
        "chave, especie, documento, descricao_erro) values ('ZELTA.PKG_ZELTA.SET_EMPRESA', 2, 1, "
        "to_date('10/03/2023', 'DD/MM/YYYY'), 77, 'NF SAIDA', '000123', 'Conta de receita não "
        "informada')"));
    db->exec(QStringLiteral(
        "insert into zelta.falha_simulada_inconsistencia (rotina, sequencia, codigo_empresa, data, "
        "chave, especie, documento, descricao_erro) values ('ZELTA.PKG_ZELTA.SET_EMPRESA', 1, 1, "
        "to_date('09/03/2023', 'DD/MM/YYYY'), 76, 'NF ENTRADA', null, 'Centro de custo "
        "inexistente')"));

    EXPECT_EQ(errorOf(*db, QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(1); END;")),
              QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem conta contábil"));

    const QString grava =
        QStringLiteral("BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const QString table = QStringLiteral(
        "select codigo_empresa, data, chave, especie, documento, descricao_erro from "
        "zelta_fis.inconsistencia_contabilizacao order by data, especie");
    connect()->exec(grava); // another session has nothing pending
    expectRows(db->query(table), {}, "other session");

    db->exec(grava);
    const std::vector<Row> recorded = {
        {N(1), D("09/03/2023"), N(76), T("NF ENTRADA"), null, T("Centro de custo inexistente")},
        {N(1), D("10/03/2023"), N(77), T("NF SAIDA"), T("000123"),
         T("Conta de receita não informada")},
    };
    expectRows(db->query(table), recorded, "after grava_inconsistencia");

    db->exec(QStringLiteral("BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                            "DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    db->exec(grava);
    expectRows(db->query(table), {}, "nothing pending after zera_inconsistencia");
}

TEST_F(HostObjects, InjectedFaultsFailTheirRoutineUntilRemoved) {
    const QString call = QStringLiteral("select zelta.pkg_erro.mensagem_erro('x') from dual");
    EXPECT_EQ(errorOf(*db, call), QString());
    // Written by another connection, as a test driving a host would.
    auto other = connect();
    other->exec(QStringLiteral("insert into zelta.falha_simulada (rotina, mensagem) values "
                               "('ZELTA.PKG_ERRO.MENSAGEM_ERRO', 'ORA-03113: end-of-file on "
                               "communication channel')"));
    EXPECT_EQ(errorOf(*db, call),
              QStringLiteral("ORA-03113: end-of-file on communication channel"));
    EXPECT_EQ(errorOf(*db, call),
              QStringLiteral("ORA-03113: end-of-file on communication channel"));
    db->exec(QStringLiteral("delete zelta.falha_simulada"));
    EXPECT_EQ(errorOf(*db, call), QString());

    // A failing grava_inconsistencia records nothing.
    injectFault(QStringLiteral("ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                QStringLiteral("ORA-00054: resource busy"));
    EXPECT_EQ(errorOf(*db, QStringLiteral("BEGIN ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL."
                                          "grava_inconsistencia; END;")),
              QStringLiteral("ORA-00054: resource busy"));
}

TEST_F(HostObjects, RoleNeedsTheInstallationsPassword) {
    const QString password = settings.rolePassword();
    ASSERT_FALSE(password.isEmpty());
    EXPECT_EQ(errorOf(*db, QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY ") + password),
              QString());
    EXPECT_EQ(
        errorOf(*db, QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"%1\"").arg(password)),
        QString());

    const QString wrong = QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY X") + password;
    const QString refused = QStringLiteral("ORA-01979: missing or invalid password for role "
                                           "'ZELTA_USER'");
    EXPECT_EQ(errorOf(*db, wrong), refused);
    EXPECT_FALSE(errorOf(*db, wrong).contains(password));
    EXPECT_EQ(
        errorOf(*db,
                QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"%1\"").arg(password.toLower())),
        refused)
        << "passwords are case-sensitive";
    EXPECT_EQ(errorOf(*connect(), QStringLiteral("SET ROLE OUTRO_PAPEL IDENTIFIED BY ") + password),
              QStringLiteral("ORA-01919: role 'OUTRO_PAPEL' does not exist"));

    // The file holds a verifier, never the password.
    db.reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(password.toUtf8()));
}

TEST_F(HostObjects, SessionRowsAreReplacedInOrder) {
    db->exec(QStringLiteral("insert into zelta.zelta_session (name, c_value, n_value) values "
                            "('OUTRA CHAVE', 'fica', 1)"));
    hostdb::writeSessionRows(db->handle(), {{QStringLiteral("OLD"), QStringLiteral("x")}});
    hostdb::writeSessionRows(db->handle(),
                             {{QStringLiteral("LANGUAGE"), QStringLiteral("2")},
                              {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
                              {QStringLiteral("SCHEMA CACHE DIR"), QString()}});
    const QString rows = QStringLiteral(
        "select name, c_value, n_value from zelta.zelta_session order by n_value, name");
    expectRows(db->query(rows),
               {{T("*BDE*LANGUAGE"), T("2"), N(1)},
                {T("OUTRA CHAVE"), T("fica"), N(1)},
                {T("*BDE*DEFAULT COMPANY"), T("1"), N(2)},
                {T("*BDE*SCHEMA CACHE DIR"), null, N(3)}},
               "after writeSessionRows");

    // The same through SQL, for zsql: appended after the rows already there.
    db->exec(QStringLiteral("BEGIN ZELTA.PKG_SESSAO.GRAVA_PARAMETRO('USER NAME', 'TESTE'); END;"));
    expectRows(db->query(QStringLiteral("select c_value, n_value from zelta.zelta_session where "
                                        "name = '*BDE*USER NAME'")),
               {{T("TESTE"), N(4)}}, "GRAVA_PARAMETRO");
}

TEST(HostDatabase, RefusesAnEmptyRolePassword) {
    QTemporaryDir dir;
    EXPECT_THROW(hostdb::HostDatabase::createFile(dir.filePath(QStringLiteral("x.db")), QString()),
                 std::invalid_argument);
}
