-- Every statement the library sends, as its routines build them, on a small host database:
-- session parameters and server clock, session and company set-up, company name and value
-- look-ups, the company list of R206, the error message and the accounting inconsistencies.
-- (The R206 report statement has a test of its own.) Company 3 is one the user may not work
-- with (ZELTA.PERMISSAO_EMPRESA returns 0 for it).
=== setup
CREATE TABLE ZELTA.ZELTA_SESSION (NAME VARCHAR2(64), C_VALUE VARCHAR2(256), N_VALUE NUMBER)
/
CREATE TABLE ZELTA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), NOME_FANTASIA VARCHAR2(30), SIF NUMBER(6))
/
CREATE TABLE ZELTA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA NUMBER(6) PRIMARY KEY, NOME VARCHAR2(60))
/
CREATE TABLE ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4), CARREGAMENTO NUMBER(8), DATA DATE, DATA_SAIDA DATE, SEQUENCIAL_REGIAO_VENDA NUMBER(6))
/
CREATE TABLE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER(4), DATA DATE, CHAVE NUMBER(10), ESPECIE VARCHAR2(30), DOCUMENTO VARCHAR2(30), DESCRICAO_ERRO VARCHAR2(2000))
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('*BDE*USER NAME', 'ZELTA', 2)
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('*BDE*LANGUAGE', '2', 1)
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('BDE*LANGUAGE', '3', 3)
/
INSERT INTO ZELTA.ZELTA_SESSION VALUES ('X*BDE*', '3', 4)
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (1, 'Frigorífico Alfa', 'Alfa', 1234)
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (2, 'Beta Carnes', 'Beta', 567)
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (3, 'Gama', 'Gama', 89)
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (100, 'Cem Carnes', 'Cem', 1)
/
INSERT INTO ZELTA_FIN.REGIAO_VENDA VALUES (1, 'Sul')
/
INSERT INTO ZELTA_FIN.REGIAO_VENDA VALUES (3, 'São Paulo')
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5001, 1, NULL, TO_DATE('09/03/2023 08:15', 'DD/MM/YYYY HH24:MI'), DATE '2023-03-09', 1)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5002, 1, 12, DATE '2023-03-08', DATE '2023-03-09', 3)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5003, 1, 13, DATE '2023-03-08', DATE '2023-03-10', 3)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5004, 2, 14, DATE '2023-03-08', DATE '2023-03-09', 1)
/
INSERT INTO ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, DATE '2023-03-09', 7, 'NF', '123', 'Conta inexistente')
/
INSERT INTO ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, DATE '2023-03-08', 8, 'CT', '9', 'Centro de custo')
/
INSERT INTO ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, DATE '2023-03-09', 9, 'CT', '10', rpad('x', 300, 'y'))
/
=== case GetParametrosSessao reads the rows whose name begins with the literal *BDE*
select * from zelta.zelta_session where name like '*BDE*%' order by n_value
--- columns
NAME:TEXT | C_VALUE:TEXT | N_VALUE:NUMBER
--- rows
'*BDE*LANGUAGE' | '2' | 1
'*BDE*USER NAME' | 'ZELTA' | 2

=== case GetParametrosSessao consumes them
select name from zelta.zelta_session order by n_value
--- before
delete zelta.zelta_session where name like '*BDE*%'
/
--- rows
'BDE*LANGUAGE'
'X*BDE*'

=== case GetDataServidor
select SYSDATE Data from dual
--- columns
DATA:DATE
--- rows
2023-03-09 10:30:00

=== case Database1AfterConnect, then GetEmpresaAtual reads the company it set
select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual
--- before
SET ROLE ZELTA_USER IDENTIFIED BY SENHA0123456789ABCDEFGHIJKLMN
/
BEGIN ZELTA.SET_NLS_PARAMETERS; END;
/
BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;
/
--- binds
empresa number 2
--- columns
EMPRESA:NUMBER
--- rows
2

=== case GetNomeEmpresa
select RAZAO_SOCIAL NOME from ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
--- binds
empresa number 1
--- columns
NOME:TEXT
--- rows
'Frigorífico Alfa'

=== case GetValorCampo: the key travels as text and converts for the NUMBER key column
SELECT rv.nome FROM zelta_ven.romaneio ro, zelta_fin.regiao_venda rv WHERE ro.sequencial_romaneio = :1
AND (rv.sequencial_regiao_venda = ro.sequencial_regiao_venda)
--- binds
1 text 5002
--- columns
NOME:TEXT
--- rows
'São Paulo'

=== case GetValorCampo with a key that does not exist
SELECT rv.nome FROM zelta_ven.romaneio ro, zelta_fin.regiao_venda rv WHERE ro.sequencial_romaneio = :1
--- binds
1 text 12345
--- rows

=== case the company list of R206: permitted companies, code formatted 09, by plain name
select /*PRG# 351*/ codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from zelta_fis.empresa
where ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
order by empresa.razao_social
--- columns
CODIGO_EMPRESA:NUMBER | RAZAO_SOCIAL:TEXT
--- rows
2 | '( 02) Beta Carnes'
100 | '(###) Cem Carnes'
1 | '( 01) Frigorífico Alfa'

=== case the error message of Translate
select zelta.pkg_erro.mensagem_erro(:1) mensagem from dual
--- binds
1 text ORA-00001: unique constraint violated
--- columns
MENSAGEM:TEXT
--- rows
'Mensagem: ORA-00001: unique constraint violated'

=== case the accounting inconsistency list: every column plus the first 250 characters
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from zelta_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie
 
--- columns
CODIGO_EMPRESA:NUMBER | DATA:DATE | CHAVE:NUMBER | ESPECIE:TEXT | DOCUMENTO:TEXT | DESCRICAO_ERRO:TEXT | DESCRICAO:TEXT
--- rows
1 | 2023-03-08 00:00:00 | 8 | 'CT' | '9' | 'Centro de custo' | 'Centro de custo'
1 | 2023-03-09 00:00:00 | 9 | 'CT' | '10' | 'xyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy' | 'xyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy'
1 | 2023-03-09 00:00:00 | 7 | 'NF' | '123' | 'Conta inexistente' | 'Conta inexistente'

=== case Translate's accounting path records, then clears
select count(*) from zelta_fis.inconsistencia_contabilizacao
--- before
BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;
/
BEGIN  ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;
/
--- rows
0
