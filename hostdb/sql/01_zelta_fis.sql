-- Fiscal schema: the group's companies and the accounting inconsistencies that the online
-- accounting leaves for the user to review.

-- Companies (plants) of the group: legal name, trade name and federal inspection number (SIF).
CREATE TABLE ZELTA_FIS.EMPRESA (
    CODIGO_EMPRESA   NUMBER(4)     NOT NULL,
    RAZAO_SOCIAL     VARCHAR2(60)  NOT NULL,
    NOME_FANTASIA    VARCHAR2(30)  NOT NULL,
    SIF              NUMBER(6)     NOT NULL,
    CNPJ             VARCHAR2(18),
    CIDADE           VARCHAR2(40),
    UF               CHAR(2),
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Accounting inconsistencies recorded by grava_inconsistencia, listed to the user and cleared.
CREATE TABLE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA   NUMBER(4),
    DATA             DATE,
    CHAVE            NUMBER(12),
    ESPECIE          VARCHAR2(30),
    DOCUMENTO        VARCHAR2(30),
    DESCRICAO_ERRO   VARCHAR2(4000)
);
