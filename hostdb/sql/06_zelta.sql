-- Core schema: the users' company permissions and the user messages for database errors. The
-- session parameter rows a host leaves for its plug-ins are private to each connection, which
-- every engine makes its own way (07_embedded.sql; on PostgreSQL, hostdb/postgres).

-- Companies each database user may work with (read by ZELTA.PERMISSAO_EMPRESA).
CREATE TABLE ZELTA.USUARIO_EMPRESA (
    USUARIO         VARCHAR2(30)  NOT NULL,
    CODIGO_EMPRESA  NUMBER(4)     NOT NULL,
    CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USUARIO, CODIGO_EMPRESA),
    CONSTRAINT FK_USUARIO_EMPRESA_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES ZELTA_FIS.EMPRESA (CODIGO_EMPRESA)
);

-- User messages for error codes: ORA-nnnnn or the host's own ZLT-nnnnn (read by
-- ZELTA.PKG_ERRO.MENSAGEM_ERRO).
CREATE TABLE ZELTA.MENSAGEM_ERRO (
    CODIGO    VARCHAR2(12)    NOT NULL,
    MENSAGEM  VARCHAR2(1000)  NOT NULL,
    CONSTRAINT PK_MENSAGEM_ERRO PRIMARY KEY (CODIGO)
);
