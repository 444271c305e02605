-- Statement kinds: DML (DELETE without FROM, UPDATE with an alias, INSERT ... SELECT),
-- anonymous PL/SQL blocks of procedure calls and DML, SET ROLE, COMMIT/ROLLBACK, the DDL of
-- the host database (defaults, keys, indexes) and sequences with NEXTVAL.
=== setup
CREATE TABLE ZELTA.ZELTA_SESSION (NAME VARCHAR2(64) NOT NULL, C_VALUE VARCHAR2(256), N_VALUE NUMBER)
/
CREATE TABLE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA NUMBER(4), DATA DATE DEFAULT SYSDATE, CHAVE NUMBER(10),
  ESPECIE VARCHAR2(30) DEFAULT 'NF', DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(2000))
/
CREATE TABLE T.PAI (ID NUMBER(6) NOT NULL, NOME VARCHAR2(20), CONSTRAINT PK_PAI PRIMARY KEY (ID))
/
CREATE TABLE T.FILHO (ID NUMBER(6) PRIMARY KEY, PAI_ID NUMBER(6), VALOR NUMBER(8,2),
  CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI_ID) REFERENCES T.PAI (ID))
/
CREATE UNIQUE INDEX T.UX_PAI_NOME ON T.PAI (NOME)
/
CREATE SEQUENCE T.SQ_PAI START WITH 100 INCREMENT BY 10 NOCACHE
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('*BDE*LANGUAGE', '2', 2)
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('*BDE*USER NAME', 'ZELTA', 1)
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('XBDE*OTHER', 'x', 3)
/
=== case DELETE without FROM deletes the rows its LIKE matches
select name from zelta.zelta_session order by n_value
--- before
delete zelta.zelta_session where name like '*BDE*%'
/
--- rows
'XBDE*OTHER'

=== case UPDATE with an alias, converting on store
select id, nome from t.pai order by id
--- before
insert into t.pai (id, nome) values (1, 'um')
/
insert into t.pai values (2, 'dois')
/
update t.pai p set p.nome = p.nome || '!' where p.id = '2'
/
--- rows
1 | 'um'
2 | 'dois!'

=== case INSERT ... SELECT converts and rounds each value to its column
select id, pai_id, valor from t.filho order by id
--- before
insert into t.filho (id, pai_id, valor) select id + 10, id, '1.255' from t.pai
/
--- rows
11 | 1 | 1.26
12 | 2 | 1.26

=== case DEFAULT values, SYSDATE among them
select codigo_empresa, data, especie from zelta_fis.inconsistencia_contabilizacao
--- before
insert into zelta_fis.inconsistencia_contabilizacao (codigo_empresa) values (1)
/
--- rows
1 | 2023-03-09 10:30:00 | 'NF'

=== case a PL/SQL block of procedure calls and DML
select count(*) from zelta_fis.inconsistencia_contabilizacao
--- before
BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;
/
BEGIN
  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;
  DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;
END;
/
--- rows
0

=== case a procedure called with a bind, and a function without parentheses
select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual
--- before
BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(7); NULL; BEGIN ZELTA.SET_NLS_PARAMETERS(); END; END;
/
--- columns
EMPRESA:NUMBER
--- rows
7

=== case SET ROLE without a role hook succeeds and returns nothing
SET ROLE ZELTA_USER IDENTIFIED BY ABC123
--- rows

=== case COMMIT and ROLLBACK with no transaction open do nothing
COMMIT
--- rows

=== case ROLLBACK WORK
ROLLBACK WORK
--- rows

=== case NEXTVAL starts WITH its start and steps BY its increment; CURRVAL repeats it
select t.sq_pai.nextval, t.sq_pai.currval from dual
--- before
select t.sq_pai.nextval from dual
/
--- rows
110 | 110

=== case NEXTVAL in INSERT ... VALUES
select id, nome from t.pai where id > 100
--- before
insert into t.pai (id, nome) values (t.sq_pai.nextval, 'seq')
/
--- rows
120 | 'seq'

=== case NEXTVAL for many rows at once is refused
select t.sq_pai.nextval from t.pai
--- error
NEXTVAL is supported on the embedded database in INSERT ... VALUES and SELECT ... FROM DUAL @ 1:8

=== case a sequence that does not exist
select t.sq_nada.nextval from dual
--- error
ORA-02289 @ 1:8

=== case a second sequence of the same name
CREATE SEQUENCE T.SQ_PAI
--- error
ORA-00955 @ 1:17

=== case NOT NULL is enforced with Oracle's message
insert into zelta.zelta_session (c_value) values ('x')
--- error
ORA-01400: cannot insert NULL into ("ZELTA"."ZELTA_SESSION"."NAME")

=== case the unique index is enforced and named
insert into t.pai values (3, 'um')
--- error
ORA-00001: unique constraint (T.UX_PAI_NOME) violated

=== case a function called as a procedure
BEGIN ZELTA.PKG_ZELTA.GET_EMPRESA; END;
--- error
PLS-00221 @ 1:7

=== case an unknown procedure
BEGIN ZELTA.NAO_EXISTE(1); END;
--- error
PLS-00201: identifier 'ZELTA.NAO_EXISTE' must be declared @ 1:7

=== case a procedure called as a function
select zelta.pkg_zelta.set_empresa(1) from dual
--- error
ORA-00904

=== case a wrong number of arguments
select zelta.permissao_empresa(1, 2) from dual
--- error
PLS-306

=== case DROP TABLE, then the table is gone
select * from t.filho
--- before
DROP TABLE T.FILHO
/
--- error
ORA-00942
