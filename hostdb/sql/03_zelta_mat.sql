-- Materials schema: materials that products are made as, and raw-material suppliers.

-- Materials (stock items) behind the products sold.
CREATE TABLE ZELTA_MAT.MATERIAL (
    CODIGO_MATERIAL  NUMBER(8)     NOT NULL,
    DESCRICAO        VARCHAR2(80)  NOT NULL,
    UNIDADE          VARCHAR2(3)   NOT NULL,
    CONSTRAINT PK_MATERIAL PRIMARY KEY (CODIGO_MATERIAL)
);

-- Suppliers of raw material (other slaughterhouses), with their inspection number (SIF).
CREATE TABLE ZELTA_MAT.FORNECEDOR (
    ID_ENTIDADE      NUMBER(10)    NOT NULL,
    RAZAO_SOCIAL     VARCHAR2(80)  NOT NULL,
    SIF              NUMBER(6),
    CONSTRAINT PK_FORNECEDOR PRIMARY KEY (ID_ENTIDADE)
);
