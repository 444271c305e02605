// The host database on the suite's PostgreSQL server: zelta-demo-db --postgres, the host
// routines giving what the embedded ones give, each connection's own session rows, and a
// desk's login role that is no superuser.
#include "hostdb/schema/HostDatabase.h"
#include "hostdb/schema/SessionRows.h"
#include "support/SharedPostgres.h"

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using ztest::TextRow;
using ztest::ZdbClient;

// The initialiser runs before main, so the environment is registered before GoogleTest starts and
// is set up once, ahead of the first test. GoogleTest owns the object and deletes it.
const bool serverEnvironment =
    (testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment), true);

// A code of -1 with both texts empty means the tool did not end normally. The tests expect 0, 1 or
// 2, so such a run cannot pass for any of them.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

ToolRun demoDb(const QStringList &arguments) {
    QProcess p;
    p.start(QStringLiteral(ZELTA_DEMO_DB_BINARY), arguments);
    ToolRun r;
    // waitForFinished also gives false when the program could not be started. The limit is 300000
    // ms, five minutes. A run that takes longer is killed and waited for, so that no child process
    // is left when p is destroyed, and r goes back with its defaults.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// One-off statements of the superuser that runs the server.
void administer(const QString &sql, const QString &database = QStringLiteral("postgres")) {
    // Statements go out in PostgreSQL's own SQL, since no SQL DIALECT is given. AUTOCOMMIT
    // matters: CREATE DATABASE and DROP DATABASE cannot run inside a transaction block. A database
    // cannot be dropped from a connection to itself either, hence the default postgres.
    ZdbClient admin("POSTGRESQL",
                    ztest::sharedServer().libpqParams(
                        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"), database));
    // A failed ASSERT ends only this function. The test counts as failed, but the caller carries
    // on with its next statement.
    ASSERT_NE(admin.c, nullptr) << admin.err;
    ASSERT_EQ(admin.exec(sql.toUtf8().constData()), 0) << admin.err << "\n" << sql.toStdString();
}

// A new database with an ICU pt-BR collation, dropped when it goes.
class ServerDatabase {
public:
    ServerDatabase() {
        // The counter gives zhost_1, zhost_2 and so on within one process, so two objects alive
        // together never share a database.
        static std::atomic<int> next{0};
        name_ = QStringLiteral("zhost_%1").arg(++next);
        // A run that was cut short can leave a database of the same name on the server, and CREATE
        // DATABASE would then fail.
        administer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name_));
        // template0 lets a new database have an encoding and a locale other than those of the
        // server's usual template; with template1 PostgreSQL refuses different ones.
        administer(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE "
                                  "'C' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'")
                       .arg(name_));
    }
    // FORCE ends the sessions still connected to the database; without it one open client would
    // make the drop fail.
    ~ServerDatabase() { administer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_)); }
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    const QString &name() const { return name_; }
    // What zelta-demo-db is given: the server's superuser.
    QString toolConnection() const {
        return ztest::sharedServer().libpqConnectionString(name_) + QStringLiteral(" user=") +
               QString::fromLatin1(ztest::PostgresServer::kUser);
    }
    // Parameters of a client logged in as `user`, in Oracle's SQL or PostgreSQL's own.
    QString params(const QString &user, bool oracle = true) const {
        // With oracle set, a line SQL DIALECT=ORACLE is added and statements may be written as on
        // Oracle (dual, :1, BEGIN ... END;); without it they are PostgreSQL's own. The tests use
        // the second form to look at catalogs and to try what a plain client can do.
        return QStringLiteral("CONNECTION STRING=%1\nUSER NAME=%2\nSQLPASSTHRU MODE=SHARED "
                              "AUTOCOMMIT%3")
            .arg(ztest::sharedServer().libpqConnectionString(name_), user,
                 oracle ? QStringLiteral("\nSQL DIALECT=ORACLE") : QString());
    }

private:
    QString name_;
};

// Text is quoted and null is not, so an empty string and a null cell differ in a comparison: a row
// of a and null gives 'a' null, a blank and a line end. No rows at all give an empty string.
std::string show(const std::vector<TextRow> &rows) {
    std::string s;
    for (const TextRow &row : rows) {
        for (const auto &cell : row) {
            s += (cell ? "'" + *cell + "'" : std::string("null")) + " ";
        }
        s += "\n";
    }
    return s;
}

// The steps build on one another in a single database: run-time alone, run-time again, schema,
// refused second schema, forced schema. Exit code 0 is success, 2 a refusal of what was asked and
// 1 a failure while doing it.
TEST(PostgresHostDbTool, MakesTheSchemaInOneRunAndRefusesASecondUnlessForced) {
    ServerDatabase db;
    const QString target = db.toolConnection();

    ToolRun r = demoDb({QStringLiteral("--postgres"), target, QStringLiteral("--runtime-only")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    {
        ZdbClient c("POSTGRESQL",
                    db.params(QString::fromLatin1(ztest::PostgresServer::kUser), false));
        // 105 has three digits and the format 09 has room for two, so Oracle's overflow signs come
        // back. The count below shows that --runtime-only made no schema zelta.
        EXPECT_EQ(c.value("select zelta_ora.ora_to_char_num(105, '09')"), "###");
        EXPECT_EQ(c.value("select count(*) from pg_namespace where nspname = 'zelta'"), "0");
    }
    r = demoDb({QStringLiteral("--postgres"), target, QStringLiteral("--runtime-only")});
    EXPECT_EQ(r.code, 0) << "the run-time is updated in place: " << r.err.toStdString();

    r = demoDb({QStringLiteral("--postgres"), target, QStringLiteral("--schema-only")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    ZdbClient c("POSTGRESQL", db.params(QString::fromLatin1(ztest::PostgresServer::kUser)));
    ASSERT_NE(c.c, nullptr) << c.err;
    // This row is a marker: it is still counted after the refused run and is gone after the forced
    // one, which tells a schema left alone from one made anew.
    ASSERT_EQ(c.exec("insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, "
                     "sif) values (1, 'Frigorífico', 'Frigo', 2437)"),
              0)
        << c.err;
    // The messages come with the schema, since nothing in this test writes them. Adding or
    // removing one there means changing this number.
    EXPECT_EQ(c.value("select count(*) from zelta.mensagem_erro"), "29");

    r = demoDb({QStringLiteral("--postgres"), target, QStringLiteral("--schema-only")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--force"))) << r.err.toStdString();
    EXPECT_EQ(c.value("select count(*) from zelta_fis.empresa"), "1") << "left as it was";

    r = demoDb({QStringLiteral("--postgres"), target, QStringLiteral("--schema-only"),
                QStringLiteral("--force")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ZdbClient after("POSTGRESQL", db.params(QString::fromLatin1(ztest::PostgresServer::kUser)));
    EXPECT_EQ(after.value("select count(*) from zelta_fis.empresa"), "0");

    r = demoDb({QStringLiteral("--postgres"), QStringLiteral("host=127.0.0.1 port=1 dbname=x"),
                QStringLiteral("--schema-only")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("PostgreSQL"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    r = demoDb({QStringLiteral("--postgres"), target});
    EXPECT_EQ(r.code, 2) << "the demo data is not written to a server yet";
}

// A run that fails leaves nothing: the schema's creation is one transaction. An event
// trigger fails it at its first view, after the tables are made.
TEST(PostgresHostDbTool, LeavesNoHalfMadeSchema) {
    ServerDatabase db;
    // Event triggers belong to one database, so function and trigger are made in the test's own,
    // by its name, and not in postgres.
    administer(QStringLiteral("CREATE FUNCTION public.no_views() RETURNS event_trigger LANGUAGE "
                              "plpgsql AS $$ BEGIN RAISE EXCEPTION 'sem visões aqui'; END $$"),
               db.name());
    // The trigger runs inside the transaction that creates the view. Its exception aborts that
    // transaction, so the tables made earlier must go as well.
    administer(QStringLiteral("CREATE EVENT TRIGGER no_views ON ddl_command_end WHEN TAG IN "
                              "('CREATE VIEW') EXECUTE FUNCTION public.no_views()"),
               db.name());
    ToolRun r = demoDb(
        {QStringLiteral("--postgres"), db.toolConnection(), QStringLiteral("--schema-only")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("sem visões aqui"))) << r.err.toStdString();
    ZdbClient c("POSTGRESQL", db.params(QString::fromLatin1(ztest::PostgresServer::kUser), false));
    // The pattern takes in zelta_ora, the schema of the run-time, as well as the host's schemas,
    // so neither may outlive the failed run.
    EXPECT_EQ(c.value("select count(*) from pg_namespace where nspname like 'zelta%'"), "0");
    administer(QStringLiteral("DROP EVENT TRIGGER no_views"), db.name());

    // A role that cannot create roles is refused before anything is made.
    administer(QStringLiteral("DO $$ BEGIN CREATE ROLE zelta_owner LOGIN; EXCEPTION WHEN "
                              "duplicate_object THEN NULL; END $$"));
    // Roles belong to the whole server and outlive the test's database, which is why the block
    // above accepts one that exists. With CREATE on the database the role could make schemas, so
    // the refusal must come from the missing right to create roles.
    administer(QStringLiteral("GRANT CREATE ON DATABASE %1 TO zelta_owner").arg(db.name()));
    r = demoDb({QStringLiteral("--postgres"),
                ztest::sharedServer().libpqConnectionString(db.name()) +
                    QStringLiteral(" user=zelta_owner"),
                QStringLiteral("--schema-only")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("CREATEROLE"))) << r.err.toStdString();
}

// Client parameters of the embedded database file at `path`, logged in as `user`.
QString embeddedParams(const QString &path, const QString &user) {
    return QStringLiteral("DATABASE=%1\nUSER NAME=%2\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT")
        .arg(path, user);
}

// One host database on each engine with the same companies and permissions.
class PostgresHostRoutines : public testing::Test {
protected:
    // Runs once for the suite: its tests share one server database and one embedded file, so rows
    // that a test commits to ordinary tables stay for the later ones. TESTE gets companies 1 and
    // 150 and OUTRO gets 7, which the routine cases and the desk test rely on.
    static void SetUpTestSuite() {
        server = new ServerDatabase;
        const ToolRun r = demoDb({QStringLiteral("--postgres"), server->toolConnection(),
                                  QStringLiteral("--schema-only"), QStringLiteral("--user"),
                                  QStringLiteral("teste")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        administer(QStringLiteral("DO $$ BEGIN CREATE ROLE outro LOGIN IN ROLE zelta_user; "
                                  "EXCEPTION WHEN duplicate_object THEN NULL; END $$"));
        folder = new QTemporaryDir;
        file = folder->filePath(QStringLiteral("host.db"));
        hostdb::HostDatabase::createFile(file, QStringLiteral("SENHA1"));
        const char *data[] = {
            "insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
            "values (1, 'Frigorífico Um', 'Um', 2437)",
            "insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
            "values (7, 'Frigorífico Sete', 'Sete', 1234)",
            "insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
            "values (150, 'Frigorífico Cento e Cinquenta', 'CC', 99)",
            "insert into zelta.usuario_empresa (usuario, codigo_empresa) values ('TESTE', 1)",
            "insert into zelta.usuario_empresa (usuario, codigo_empresa) values ('TESTE', 150)",
            "insert into zelta.usuario_empresa (usuario, codigo_empresa) values ('OUTRO', 7)",
        };
        // params() adds the Oracle dialect by default, so one text serves both engines. A
        // statement that fails on either stops the set-up, since the comparisons need equal data
        // on both sides.
        ZdbClient pg("POSTGRESQL",
                     server->params(QString::fromLatin1(ztest::PostgresServer::kUser)));
        ZdbClient embedded("SQLITE", embeddedParams(file, QStringLiteral("ZELTA")));
        for (const char *sql : data) {
            ASSERT_EQ(pg.exec(sql), 0) << pg.err;
            ASSERT_EQ(embedded.exec(sql), 0) << embedded.err;
        }
    }
    // If the set-up stopped early a pointer may still be null, and delete then does nothing.
    // Deleting server drops its database; deleting folder removes host.db with it.
    static void TearDownTestSuite() {
        delete server;
        delete folder;
    }

    static inline ServerDatabase *server = nullptr;
    static inline QTemporaryDir *folder = nullptr;
    static inline QString file;
};

// The same statements, then the same query, on a new connection of each engine.
struct RoutineCase {
    const char *user; // the embedded USER NAME, the server's login role
    // Run in this order on the connection that then runs the query, so that state a session keeps,
    // such as the company set by SET_EMPRESA, reaches it. The binds go to these statements and to
    // the query alike.
    std::vector<const char *> before;
    const char *query;
    std::vector<const char *> binds = {}; // values of :1, :2, ...
};

// No expected values are written down: what the embedded engine gives is the measure, and the
// server must give the same rows in the same order. A change in the embedded routines therefore
// changes what this test asks.
TEST_F(PostgresHostRoutines, GiveWhatTheEmbeddedRoutinesGive) {
    // The inputs include a company of another user, fractions, null and empty arguments, negative
    // numbers, numbers wider than their place, and error texts with several codes or with a code
    // inside a longer word.
    const RoutineCase cases[] = {
        {"teste",
         {},
         "select zelta.permissao_empresa(1), ZELTA.PERMISSAO_EMPRESA(150), "
         "zelta.permissao_empresa(7), zelta.permissao_empresa(1.5), "
         "zelta.permissao_empresa(null) from dual"},
        {"outro", {}, "select zelta.permissao_empresa(1), zelta.permissao_empresa(7) from dual"},
        {"zelta", {}, "select zelta.permissao_empresa(1) from dual"},
        {"teste",
         {},
         "select zelta_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(1, 2437, "
         "to_date('09/03/2023 14:30', 'DD/MM/YYYY HH24:MI')), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(1234, 5, "
         "to_date('31/12/1999 23:59:59', 'DD/MM/YYYY HH24:MI:SS')), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(1.99, 2437.7, "
         "to_date('01/01/2024', 'DD/MM/YYYY')), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(-5, -12, "
         "to_date('29/02/2024', 'DD/MM/YYYY')), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(12345, 1234567, "
         "to_date('05/06/0987', 'DD/MM/YYYY')), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(1, null, sysdate), "
         "zelta_pcp.pkg_parametros.formata_cod_rastreabilidade(1, 2, null) from dual"},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-00001: unique constraint (ZELTA.PK_EMPRESA) violated"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-20001: ZLT-00001: empresa 7"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-20555:  Conta contábil bloqueada \nORA-06512: at line 1"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-20555: ORA-00942: table or view does not exist"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-20555:   \nZLT-99999 desconhecido"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"xORA-00001 e ZLT-000031 não são códigos; no such table: X"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(:1) from dual",
         {"ORA-20100: CTB_ONLINE: ZLT-00002 período"}},
        {"teste",
         {},
         "select zelta.pkg_erro.mensagem_erro(''), zelta.pkg_erro.mensagem_erro(null) "
         "from dual"},
        {"teste", {}, "select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual"},
        {"teste",
         {"BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(7); END;"},
         "select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual"},
        {"teste",
         {"BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:1); END;"},
         "select ZELTA.PKG_ZELTA.GET_EMPRESA from dual",
         {"1.50"}},
        {"teste",
         {"BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(7); END;",
          "BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(null); END;"},
         "select ZELTA.PKG_ZELTA.Get_Empresa from dual"},
        {"teste",
         {"BEGIN ZELTA.SET_NLS_PARAMETERS; END;"},
         "select to_char(to_date('05/02/2023'), 'DD/MM/YYYY'), to_number('1,5'), "
         "to_char(1234.5, '9G990D00'), (select count(*) from zelta_fis.empresa where "
         "to_date('09/03/2023') > to_date('08/03/2023')) from dual"},
        {"teste",
         {"BEGIN ZELTA.PKG_SESSAO.GRAVA_PARAMETRO('USER NAME', 'TESTE'); END;",
          "insert into zelta.zelta_session (name, c_value, n_value) values ('OUTRA', 'x', 7)",
          "BEGIN ZELTA.PKG_SESSAO.GRAVA_PARAMETRO('VAZIO', ''); END;",
          "BEGIN ZELTA.PKG_SESSAO.GRAVA_PARAMETRO('LANGUAGE', '2'); END;"},
         "select name, c_value, n_value from zelta.zelta_session order by n_value, name"},
    };
    for (const RoutineCase &c : cases) {
        const QString user = QString::fromLatin1(c.user);
        // New connections for each case, so a company or session rows set by one case are not
        // there in the next.
        ZdbClient embedded("SQLITE", embeddedParams(file, user));
        ZdbClient pg("POSTGRESQL", server->params(user));
        ASSERT_NE(pg.c, nullptr) << pg.err;
        // names holds pointers into the strings of numbers. All the strings are therefore made
        // first and the pointers taken in a second loop; a push_back after that could move the
        // strings and leave the pointers dangling. Two binds give the names 1 and 2.
        std::vector<const char *> names;
        std::vector<std::string> numbers;
        for (size_t i = 0; i < c.binds.size(); ++i) {
            numbers.push_back(std::to_string(i + 1));
        }
        for (const std::string &n : numbers) {
            names.push_back(n.c_str());
        }
        for (const char *sql : c.before) {
            ASSERT_EQ(embedded.exec(sql, names, c.binds), 0) << embedded.err;
            ASSERT_EQ(pg.exec(sql, names, c.binds), 0) << pg.err << "\n" << sql;
        }
        std::vector<TextRow> expected, actual;
        ASSERT_EQ(embedded.query(c.query, expected, names, c.binds), 0) << embedded.err;
        ASSERT_EQ(pg.query(c.query, actual, names, c.binds), 0) << pg.err << "\n" << c.query;
        EXPECT_EQ(show(actual), show(expected))
            << c.query << (c.binds.empty() ? "" : " with ") << (c.binds.empty() ? "" : c.binds[0]);
    }
}

TEST_F(PostgresHostRoutines, FailAsTheEmbeddedRoutinesFail) {
    const char *sql = "BEGIN ZELTA.PKG_SESSAO.GRAVA_PARAMETRO(null, 'x'); END;";
    ZdbClient embedded("SQLITE", embeddedParams(file, QStringLiteral("teste")));
    ZdbClient pg("POSTGRESQL", server->params(QStringLiteral("teste")));
    ASSERT_NE(embedded.exec(sql), 0);
    ASSERT_NE(pg.exec(sql), 0);
    // Both errors must begin with these words; what follows them may differ by engine.
    // rfind(message, 0) looks at position 0 alone and gives 0 only when the text starts with
    // message.
    const std::string message = "ORA-20001: ZLT-00003: Informe o nome do parâmetro de sessão.";
    EXPECT_EQ(std::string(embedded.err).rfind(message, 0), 0u) << embedded.err;
    EXPECT_EQ(std::string(pg.err).rfind(message, 0), 0u) << pg.err;
    EXPECT_EQ(pg.value("select count(*) from zelta.zelta_session"), "0");
}

// Two desks' log-ins on one server: each deletes and reads its own '*BDE*' rows only, whoever
// writes them and however (the library's statements, plain PostgreSQL SQL, a superuser).
TEST_F(PostgresHostRoutines, SessionRowsArePrivateToTheirConnection) {
    ZdbClient a("POSTGRESQL", server->params(QStringLiteral("teste")));
    ZdbClient b("POSTGRESQL", server->params(QStringLiteral("outro")));
    ASSERT_NE(a.c, nullptr) << a.err;
    ASSERT_NE(b.c, nullptr) << b.err;
    // writeSessionRows puts *BDE* before each name and numbers the rows from 1 in the order given,
    // as the expected text below shows; ordering by n_value therefore gives LANGUAGE before USER
    // NAME.
    hostdb::writeSessionRows(a.c, {{QStringLiteral("LANGUAGE"), QStringLiteral("2")},
                                   {QStringLiteral("USER NAME"), QStringLiteral("TESTE")}});
    hostdb::writeSessionRows(b.c, {{QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
    const char *read = "select name, c_value, n_value from zelta.zelta_session where name like "
                       "'*BDE*%' order by n_value";
    std::vector<TextRow> rows;
    ASSERT_EQ(a.query(read, rows), 0) << a.err;
    EXPECT_EQ(show(rows), "'*BDE*LANGUAGE' '2' '1' \n'*BDE*USER NAME' 'TESTE' '2' \n");

    // A's log-in, as the plug-in makes it: B's rows stay.
    ASSERT_EQ(a.exec("delete zelta.zelta_session where name like '*BDE*%'"), 0) << a.err;
    // The delete names no session, yet B's row must still be there: the view itself keeps the rows
    // apart.
    ASSERT_EQ(b.query(read, rows), 0) << b.err;
    EXPECT_EQ(show(rows), "'*BDE*LANGUAGE' '1' '1' \n");
    EXPECT_EQ(a.value("select count(*) from zelta.zelta_session"), "0");

    // A superuser's plain SQL: its own rows alone, through the same view.
    ZdbClient admin("POSTGRESQL",
                    server->params(QString::fromLatin1(ztest::PostgresServer::kUser), false));
    // A superuser passes PostgreSQL's permission checks, so its seeing one row shows that the
    // separation lies in the view and not in grants.
    ASSERT_EQ(admin.exec("insert into zelta.zelta_session (name, c_value, n_value) values "
                         "('*BDE*X', 'y', 1)"),
              0)
        << admin.err;
    EXPECT_EQ(admin.value("select string_agg(name, ',') from zelta.zelta_session"), "*BDE*X");
    EXPECT_EQ(b.value("select count(*) from zelta.zelta_session"), "1");
    // A row of an ended backend whose pid this one has now: not this backend's.
    ASSERT_EQ(admin.exec("insert into zelta.zelta_session_row (backend_pid, backend_start, name) "
                         "values (pg_backend_pid(), now() - interval '1 day', '*BDE*VELHA')"),
              0)
        << admin.err;
    // The pid alone would match the row just added; its backend_start, a day back, is what keeps
    // it out. The view has to go by both.
    EXPECT_EQ(admin.value("select string_agg(name, ',') from zelta.zelta_session"), "*BDE*X");

    // A desk's role reaches the rows through the view only.
    ZdbClient native("POSTGRESQL", server->params(QStringLiteral("teste"), false));
    EXPECT_NE(native.exec("select * from zelta.zelta_session_row"), 0);

    // Once B has gone, the next log-in's delete drops its rows and the dead backend's.
    const std::string bPid = b.value("select pg_backend_pid() from dual");
    zdb_disconnect(b.c);
    b.c = nullptr;
    const std::string gone = "select count(*) from pg_stat_activity where pid = " + bPid;
    // The server process can outlast zdb_disconnect for a moment, and the delete must find it
    // ended to drop its rows. The wait is at most 200 times 50 ms, ten seconds.
    for (int i = 0; i < 200 && admin.value(gone.c_str()) != "0"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(a.exec("delete zelta.zelta_session where name like '*BDE*%'"), 0) << a.err;
    // Read from the table, not the view, so rows of all sessions count. A's were deleted earlier,
    // B's and *BDE*VELHA go now, and the superuser's stays because its session is still open.
    EXPECT_EQ(admin.value("select string_agg(name, ',') from zelta.zelta_session_row"), "*BDE*X");
}

// Pending accounting inconsistencies are the session's own, as on the embedded engine.
TEST_F(PostgresHostRoutines, PendingInconsistenciesAreTheSessionsOwn) {
    ZdbClient a("POSTGRESQL", server->params(QStringLiteral("teste")));
    ZdbClient b("POSTGRESQL", server->params(QStringLiteral("outro")));
    // The later date goes in first, yet the ORDER BY of the reading query puts 09/03/2023 on top.
    // The empty documento comes back as null, as Oracle treats an empty string.
    for (const char *sql :
         {"insert into zelta_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, "
          "documento, descricao_erro) values (1, to_date('10/03/2023', 'DD/MM/YYYY'), 77, "
          "'NF SAIDA', '000123', 'Conta de receita não informada')",
          "insert into zelta_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, "
          "documento, descricao_erro) values (1, to_date('09/03/2023', 'DD/MM/YYYY'), 76, "
          "'NF ENTRADA', '', 'Centro de custo inexistente')"}) {
        ASSERT_EQ(a.exec(sql), 0) << a.err;
    }
    const char *grava = "BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    const char *table = "select codigo_empresa, to_char(data, 'DD/MM/YYYY'), chave, especie, "
                        "documento, descricao_erro from zelta_fis.inconsistencia_contabilizacao "
                        "order by data, especie";
    // B calls first, while A's rows are pending: if they were shared, B's call would write them to
    // the table and the empty result expected below would not hold.
    ASSERT_EQ(b.exec(grava), 0) << b.err;
    std::vector<TextRow> rows;
    ASSERT_EQ(a.query(table, rows), 0) << a.err;
    EXPECT_EQ(show(rows), "") << "another session has nothing pending";

    ASSERT_EQ(a.exec(grava), 0) << a.err;
    ASSERT_EQ(a.query(table, rows), 0) << a.err;
    EXPECT_EQ(show(rows), "'1' '09/03/2023' '76' 'NF ENTRADA' null 'Centro de custo inexistente' \n"
                          "'1' '10/03/2023' '77' 'NF SAIDA' '000123' 'Conta de receita não "
                          "informada' \n");

    // The block clears what is pending and also empties the table. The next grava_inconsistencia
    // then has to write nothing; a pending row left over would show up in the table again.
    ASSERT_EQ(a.exec("BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                     "DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
              0)
        << a.err;
    ASSERT_EQ(a.exec(grava), 0) << a.err;
    ASSERT_EQ(a.query(table, rows), 0) << a.err;
    EXPECT_EQ(show(rows), "") << "nothing pending after zera_inconsistencia";
}

// A desk logs in with its own role, no superuser, and sets the library's role as the data
// module does: the password is dropped, and the role's grants reach the host's objects.
TEST_F(PostgresHostRoutines, DeskRoleWorksAfterSetRole) {
    ZdbClient native("POSTGRESQL", server->params(QStringLiteral("teste"), false));
    ASSERT_NE(native.c, nullptr) << native.err;
    EXPECT_EQ(native.value("select rolsuper::text from pg_roles where rolname = session_user"),
              "false");

    ZdbClient desk("POSTGRESQL", server->params(QStringLiteral("teste")));
    // IDENTIFIED BY is Oracle's syntax, which PostgreSQL's SET ROLE does not know, so this needs
    // the Oracle dialect. The native client at the end has to use the plain form.
    ASSERT_EQ(desk.exec("SET ROLE ZELTA_USER IDENTIFIED BY \"QUALQUER1\""), 0) << desk.err;
    hostdb::writeSessionRows(desk.c, {{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    EXPECT_EQ(desk.value("select c_value from zelta.zelta_session where name = '*BDE*LANGUAGE'"),
              "2");
    // After SET ROLE the current role is zelta_user, but the permission is stored for TESTE: the
    // routine must still go by the user who logged in to give company 1.
    EXPECT_EQ(desk.value("select nome_fantasia from zelta_fis.empresa where codigo_empresa = "
                         "zelta.permissao_empresa(1)"),
              "Um");
    EXPECT_EQ(desk.value("select zelta.pkg_erro.mensagem_erro('ORA-01400: x') from dual"),
              "Um campo obrigatório não foi preenchido.");
    ASSERT_EQ(desk.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(150); END;"), 0) << desk.err;
    EXPECT_EQ(desk.value("select zelta.pkg_zelta.get_empresa from dual"), "150");
    // A constraint the role's insert breaks comes back in Oracle's words.
    EXPECT_NE(desk.exec("insert into zelta_fis.empresa (codigo_empresa, razao_social, "
                        "nome_fantasia, sif) values (1, 'x', 'x', 1)"),
              0);
    // Company 1 exists since the set-up, so it is the unique key that stops the insert, not a
    // missing grant.
    EXPECT_NE(std::string(desk.err).find("ORA-00001"), std::string::npos) << desk.err;
    // Not the owner's: no DDL in the host's schemas.
    EXPECT_NE(desk.exec("drop table zelta_fis.empresa"), 0);

    ASSERT_EQ(native.exec("SET ROLE zelta_user"), 0) << native.err;
    EXPECT_EQ(native.value("select current_user::text"), "zelta_user");
}

} // namespace
