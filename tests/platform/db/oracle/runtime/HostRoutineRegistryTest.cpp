// Host routines: lookup by qualified name in any case, calls from SQL through the quoted
// upper-case name, session values shared between routines, errors, SET ROLE through the
// session's hook, and modules of routines declared by a database file and loaded on open.
#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

#include "OracleSqlFixture.h"
#include "platform/db/oracle/runtime/ConnectionRuntime.h"
#include "platform/db/oracle/runtime/HostModules.h"
#include "platform/db/oracle/runtime/OraError.h"

#include <cstdlib>
#include <stdexcept>

namespace zdb::oracle::test {

namespace {

// Per-session state of the routines below: the working company.
struct WorkingCompany {
    // GET_EMPRESA gives this 0 until SET_EMPRESA has run in the session.
    std::int64_t code = 0;
};

// Names are added in mixed case on purpose: the tests find them again in other spellings, so they
// show that adding a routine and looking it up fold case alike.
HostRoutineRegistry sampleRoutines() {
    HostRoutineRegistry r;
    r.addFunction("ZELTA.PERMISSAO_EMPRESA", OraType::Number, {OraType::Number},
                  [](HostContext &ctx, const HostArgs &args) -> HostValue {
                      // ana may work with company 1 only.
                      return std::int64_t{ctx.session.userName() == "ana" && args.integer(0) == 1};
                  });
    r.addProcedure("zelta.pkg_zelta.set_empresa", {OraType::Number},
                   [](HostContext &ctx, const HostArgs &args) -> HostValue {
                       // The state is reached by its type. Get_Empresa below names the same
                       // WorkingCompany on the same session, so it reads what is stored here; both
                       // routines must keep using one type.
                       ctx.session.hostState<WorkingCompany>().code = args.integer(0);
                       // An empty HostValue reaches SQL as NULL, which is what a SELECT of a
                       // procedure shows.
                       return {};
                   });
    r.addFunction("ZELTA.PKG_ZELTA.Get_Empresa", OraType::Number, {},
                  [](HostContext &ctx, const HostArgs &) -> HostValue {
                      return ctx.session.hostState<WorkingCompany>().code;
                  });
    r.addFunction("ZELTA.PKG_ERRO.MENSAGEM_ERRO", OraType::Text, {OraType::Text},
                  [](HostContext &, const HostArgs &args) -> HostValue {
                      // One fixed argument triggers the failure, so the same routine covers both
                      // the normal result and an OraError, whose message must come out as the text
                      // of the SQL error.
                      if (args.text(0) == "boom") {
                          throw OraError("ORA-20001: falha simulada");
                      }
                      return "Mensagem: " + args.text(0);
                  });
    // A date is a count of days, so adding 1 moves to the next day and keeps the time: 44994.5
    // becomes 44995.5.
    r.addFunction(
        "ZELTA.DIA", OraType::Date, {OraType::Date},
        [](HostContext &, const HostArgs &args) -> HostValue { return args.date(0) + 1; });
    return r;
}

class HostRoutines : public OracleSqlFixture {
protected:
    void SetUp() override {
        // This goes first: it opens db_ and puts the run-time on it, and registerOn below needs
        // that open connection.
        OracleSqlFixture::SetUp();
        session_.setParameterLines("USER NAME=ana\nLANGUAGE=1\n");
        registry_ = sampleRoutines();
        registry_.registerOn(db_, &session_);
    }
    // A member rather than a local of SetUp, so it is still there when TearDown closes the
    // connection its routines were registered on.
    HostRoutineRegistry registry_;
};

TEST_F(HostRoutines, LookupIgnoresCase) {
    const HostRoutine *r = registry_.find("zelta.pkg_zelta.GET_EMPRESA");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, "ZELTA.PKG_ZELTA.GET_EMPRESA");
    EXPECT_FALSE(r->isProcedure);
    EXPECT_EQ(r->returnType, OraType::Number);
    EXPECT_EQ(r->arity(), 0);
    const HostRoutine *p = registry_.find("ZELTA.PKG_ZELTA.SET_EMPRESA");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isProcedure);
    EXPECT_EQ(p->arity(), 1);
    // A package prefix alone is no routine, although names below it exist.
    EXPECT_EQ(registry_.find("ZELTA.PKG_ZELTA"), nullptr);
    EXPECT_EQ(HostRoutineRegistry::sqlName("zelta.Permissao_Empresa"), "ZELTA.PERMISSAO_EMPRESA");
}

// Each call breaks one rule and is otherwise valid: an empty name part, a double quote that would
// end the quoted SQL name, a function without a known return type, and a missing implementation.
TEST_F(HostRoutines, RefusesMalformedRoutines) {
    HostRoutineRegistry r;
    auto impl = [](HostContext &, const HostArgs &) -> HostValue { return {}; };
    EXPECT_THROW(r.addFunction("ZELTA..X", OraType::Number, {}, impl), std::invalid_argument);
    EXPECT_THROW(r.addFunction("ZELTA.X\"; DROP", OraType::Number, {}, impl),
                 std::invalid_argument);
    EXPECT_THROW(r.addFunction("ZELTA.X", OraType::Unknown, {}, impl), std::invalid_argument);
    EXPECT_THROW(r.addFunction("ZELTA.X", OraType::Number, {}, nullptr), std::invalid_argument);
}

TEST_F(HostRoutines, CalledFromSqlByQuotedName) {
    // The dot is inside the quotes, so this is one SQLite table name and not a table in an
    // attached schema.
    exec("CREATE TABLE \"ZELTA_FIS.EMPRESA\" (CODIGO_EMPRESA NUMBER); "
         "INSERT INTO \"ZELTA_FIS.EMPRESA\" VALUES (1), (2), (3);");
    // The cases run in this order on one session, and the order matters: GET_EMPRESA gives 0,
    // SET_EMPRESA stores 7, and the next GET_EMPRESA gives 7. In the first case the filter keeps
    // company 1 out of 1, 2 and 3. The number 12 reaches its Text parameter as '12'.
    const Case cases[] = {
        {"group_concat(CODIGO_EMPRESA) FROM \"ZELTA_FIS.EMPRESA\" "
         "WHERE \"ZELTA.PERMISSAO_EMPRESA\"(CODIGO_EMPRESA) = 1",
         "'1'"},
        {"\"zelta.pkg_erro.mensagem_erro\"('x')", "'Mensagem: x'"}, // SQLite ignores case too
        {"\"ZELTA.PKG_ERRO.MENSAGEM_ERRO\"(12)", "'Mensagem: 12'"},
        {"\"ZELTA.PKG_ERRO.MENSAGEM_ERRO\"('boom')", "error: ORA-20001: falha simulada"},
        {"\"ZELTA.PKG_ZELTA.GET_EMPRESA\"()", "0"},
        {"\"ZELTA.PKG_ZELTA.SET_EMPRESA\"(7)", "NULL"}, // a procedure returns nothing
        {"\"ZELTA.PKG_ZELTA.GET_EMPRESA\"()", "7"},     // ... but keeps its session value
        {"\"ZELTA.PKG_ZELTA.GET_EMPRESA\"(1)",
         "error: wrong number of arguments to function ZELTA.PKG_ZELTA.GET_EMPRESA()"},
    };
    EXPECT_CASES(cases);
}

TEST_F(HostRoutines, DateArgumentsFollowTheNlsFormat) {
    // Set after the routines were registered and still followed, so the format is read when a call
    // converts its argument.
    session_.setNlsDateFormat("DD/MM/YYYY");
    // A number is taken as the day count itself; only text goes through the format. 09/03/2023 is
    // day 44994, so both calls land in day 44995.
    EXPECT_EQ(eval("SELECT \"ZELTA.DIA\"(44994.5)"), "44995.5r");
    EXPECT_EQ(eval("SELECT \"ZELTA.DIA\"('09/03/2023')"), "44995r");
    // Read as DD/MM/YYYY: day 20, month 23.
    EXPECT_EQ(eval("SELECT \"ZELTA.DIA\"('2023-03-09')"), "error: ORA-01843: not a valid month");
}

TEST_F(HostRoutines, SessionParameters) {
    EXPECT_EQ(session_.userName(), "ana");
    EXPECT_EQ(session_.parameter("language"), "1");
    EXPECT_EQ(session_.parameter("SERVER NAME"), std::nullopt);
}

TEST_F(HostRoutines, SetRoleGoesToTheHook) {
    EXPECT_EQ(eval("SELECT ora_set_role('ANY_ROLE', 'x')"), "NULL"); // no hook: granted
    std::string seenRole;
    // The hook holds a reference to a local, while session_ outlives the test body; nothing may
    // set a role after the body ends.
    session_.setRoleHook([&seenRole](std::string_view role, std::string_view password) {
        seenRole = role;
        if (password != "certa") {
            throw OraError("ORA-01979: missing or invalid password for role '" + std::string(role) +
                           "'");
        }
    });
    EXPECT_EQ(eval("SELECT ora_set_role('ZELTA_USER', 'certa')"), "NULL");
    EXPECT_EQ(seenRole, "ZELTA_USER");
    EXPECT_EQ(eval("SELECT ora_set_role('ZELTA_USER', 'errada')"),
              "error: ORA-01979: missing or invalid password for role 'ZELTA_USER'");
}

TEST_F(HostRoutines, SessionSetUpRunsBeforeTheFirstStatement) {
    HostRoutineRegistry r;
    // An empty set-up function is refused when it is added, not when a session would run it.
    EXPECT_THROW(r.addSessionSetup({}), std::invalid_argument);
    r.addSessionSetup([](HostContext &ctx) {
        ctx.session.setRoleHook([](std::string_view role, std::string_view password) {
            if (password != "certa") {
                throw OraError("ORA-01979: missing or invalid password for role '" +
                               std::string(role) + "'");
            }
        });
    });
    // A second registry on the same connection, after the one from SetUp. The hook must be in
    // place by the first eval below, or the wrong password would be granted as it is without a
    // hook.
    r.registerOn(db_, &session_);
    EXPECT_EQ(eval("SELECT ora_set_role('ZELTA_USER', 'errada')"),
              "error: ORA-01979: missing or invalid password for role 'ZELTA_USER'");
    EXPECT_EQ(eval("SELECT ora_set_role('ZELTA_USER', 'certa')"), "NULL");
}

TEST_F(HostRoutines, ModuleDeclaredByTheDatabaseIsLoadedOnOpen) {
    // The variable stays set for the rest of the process, so a test that depends on it sets it
    // itself.
    setenv("ZELTA_HOST_MODULE_PATH", ZDB_TEST_MODULE_DIR, 1);
    // A connection of its own, because db_ already carries the fixture's run-time and here
    // ConnectionRuntime has to install everything.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_TRUE(HostModules::declared(db).empty()); // no catalog yet
    HostModules::declare(db, "zdb_test_host_module");
    HostModules::declare(db, "zdb_test_host_module"); // once is enough
    EXPECT_EQ(HostModules::declared(db), std::vector<std::string>{"zdb_test_host_module"});
    {
        // The constructor reads the declared modules and loads them, so declare has to come before
        // it.
        ConnectionRuntime runtime(db);
        const HostRoutine *r = runtime.routines().find("test.pkg_modulo.dobro");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->returnType, OraType::Number);
        sqlite3_stmt *stmt = nullptr;
        // One statement calls a module routine and a built-in function, which shows that both were
        // put on the connection: 21 doubled is 42, and 1 / 4 is 0.25, not the integer 0.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT \"TEST.PKG_MODULO.DOBRO\"(21), ora_div(1, 4)", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(render(stmt, 0), "42");
        EXPECT_EQ(render(stmt, 1), "0.25r");
        // The statement goes before the connection, since sqlite3_close refuses to close while one
        // is open. Both happen inside the block, while the runtime behind the functions still
        // exists.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

TEST_F(HostRoutines, ModulesAreFoundOnlyByNameInTheModuleDirectories) {
    HostRoutineRegistry r;
    setenv("ZELTA_HOST_MODULE_PATH", ZDB_TEST_MODULE_DIR, 1);
    for (const char *name : {"../zdb_test_host_module", "/tmp/x", "a.b", ""}) {
        EXPECT_THROW(HostModules::load(name, r), std::runtime_error) << name;
        // A refused declare must leave no catalog behind: the plain CREATE TABLE further down
        // would fail if the table already existed.
        EXPECT_THROW(HostModules::declare(db_, name), std::runtime_error) << name;
    }
    try {
        HostModules::load("no_such_module", r);
        FAIL() << "a missing module must fail";
    } catch (const std::runtime_error &e) {
        // The message has to name both the file looked for, made from the module name as
        // lib<name>.so, and the directory searched.
        EXPECT_NE(std::string(e.what()).find("libno_such_module.so"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(ZDB_TEST_MODULE_DIR), std::string::npos);
    }
    // A catalog row with a path in it is refused when the file is opened.
    exec("CREATE TABLE zdb_host_module (name TEXT PRIMARY KEY); "
         "INSERT INTO zdb_host_module VALUES ('../evil');");
    // The row was written with plain SQL and so never passed declare; the name has to be checked
    // again on loading.
    EXPECT_THROW(ConnectionRuntime runtime(db_), std::runtime_error);
}

} // namespace

} // namespace zdb::oracle::test
