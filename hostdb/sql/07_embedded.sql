-- Objects only the embedded engine needs. On an Oracle server the role lives in the data
-- dictionary (CREATE ROLE ZELTA_USER IDENTIFIED BY the installation's role password), the
-- session table is CREATE GLOBAL TEMPORARY TABLE ... ON COMMIT PRESERVE ROWS and the fault
-- tables are not installed. PostgreSQL takes none of them (hostdb/postgres makes its own).

-- Session parameters the host writes for a plug-in ('*BDE*' + key, value, order); the plug-in
-- reads and deletes them.
CREATE TABLE ZELTA.ZELTA_SESSION (
    NAME     VARCHAR2(100)   NOT NULL,
    C_VALUE  VARCHAR2(4000),
    N_VALUE  NUMBER
);

-- Password verifiers of the database roles: a salted PBKDF2-HMAC-SHA256 hash, never the password.
CREATE TABLE ZELTA.PAPEL (
    PAPEL        VARCHAR2(30)   NOT NULL,
    ALGORITMO    VARCHAR2(20)   NOT NULL,
    ITERACOES    NUMBER(8)      NOT NULL,
    SAL          VARCHAR2(64)   NOT NULL,
    VERIFICADOR  VARCHAR2(128)  NOT NULL,
    CONSTRAINT PK_PAPEL PRIMARY KEY (PAPEL)
);

-- Fault injection: a call of host routine ROTINA (qualified name, upper case) raises MENSAGEM.
CREATE TABLE ZELTA.FALHA_SIMULADA (
    ROTINA    VARCHAR2(128)   NOT NULL,
    MENSAGEM  VARCHAR2(2000)  NOT NULL,
    CONSTRAINT PK_FALHA_SIMULADA PRIMARY KEY (ROTINA)
);

-- Inconsistencies that an injected CTB_ONLINE fault of ROTINA leaves pending in the session.
CREATE TABLE ZELTA.FALHA_SIMULADA_INCONSISTENCIA (
    ROTINA          VARCHAR2(128)   NOT NULL,
    SEQUENCIA       NUMBER(6)       NOT NULL,
    CODIGO_EMPRESA  NUMBER(4),
    DATA            DATE,
    CHAVE           NUMBER(12),
    ESPECIE         VARCHAR2(30),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)  NOT NULL,
    CONSTRAINT PK_FALHA_SIMULADA_INCONSIST PRIMARY KEY (ROTINA, SEQUENCIA)
);
