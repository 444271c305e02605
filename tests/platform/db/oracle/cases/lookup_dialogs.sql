-- The statements the lookup dialogs build around a caller's SELECT: the wrapping with its
-- marker lines, WHERE lines with Upper/Lower/exact and every operator against the bound text
-- :ValorPesquisa, the ORDER BY rewrites of a title click, the multi-selection dialog's
-- situation line, the first generation's SortGridByColumn, and R206's load-list search.
=== setup
CREATE TABLE ZELTA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60))
/
CREATE TABLE ZELTA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA NUMBER(6) PRIMARY KEY, NOME VARCHAR2(60))
/
CREATE TABLE ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4), DATA DATE, DATA_SAIDA DATE, SEQUENCIAL_REGIAO_VENDA NUMBER(6))
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (1, 'Frigorífico Alfa')
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (2, 'Beta Carnes')
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (3, 'Gama')
/
INSERT INTO ZELTA_FIN.REGIAO_VENDA VALUES (1, 'Sul')
/
INSERT INTO ZELTA_FIN.REGIAO_VENDA VALUES (3, 'São Paulo')
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5001, 1, TO_DATE('09/03/2023 08:15', 'DD/MM/YYYY HH24:MI'), DATE '2023-03-09', 1)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5002, 1, DATE '2023-03-08', DATE '2023-03-09', 3)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5003, 1, DATE '2023-03-08', DATE '2023-03-10', 3)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5004, 2, DATE '2023-03-08', DATE '2023-03-09', 1)
/
=== case R206's load-list search as the dialog opens it: every load list of the company leaving that day
SELECT * FROM (
select /*PRG# 351*/ r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda   and r.data_saida = '09/03/2023'  and r.codigo_empresa = 1
)
/* Clausula WHERE */
/* Clausula ORDER BY */
--- columns
Romaneio:NUMBER | Data:DATE | Região de Venda:TEXT
--- rows unordered
5001 | 2023-03-09 00:00:00 | 'Sul'
5002 | 2023-03-08 00:00:00 | 'São Paulo'

=== case an empty departure date compares with the empty literal and finds nothing
select /*PRG# 351*/ r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda   and r.data_saida = ''  and r.codigo_empresa = 1
--- rows

=== case an empty company list leaves the statement without its last value
select /*PRG# 351*/ r.sequencial_romaneio "Romaneio" from zelta_ven.romaneio r where r.data_saida = '09/03/2023'  and r.codigo_empresa = 
--- error
ORA-00936: missing expression

=== case Iniciado, Maiúsculas: typed letters a-z match whatever their case
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda and r.codigo_empresa = 1
)
/* Clausula WHERE */
WHERE Upper("Região de Venda") LIKE :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text SUL%
--- rows
5001 | 2023-03-09 00:00:00 | 'Sul'

=== case Maiúsculas leaves a typed accented lower-case letter as typed, so it does not match
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE Upper("Região de Venda") LIKE :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text SãO%
--- rows

=== case Contendo, Minúsculas
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE Lower("Região de Venda") LIKE :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Romaneio"
--- binds
ValorPesquisa text %paulo%
--- rows
5002 | 'São Paulo'
5003 | 'São Paulo'

=== case Finalizado, Idêntico is case-sensitive
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE "Região de Venda" LIKE :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text %paulo
--- rows

=== case = against a NUMBER column converts the bound text
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE "Romaneio" = :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text 5003
--- rows
5003 | 'São Paulo'

=== case >= against a NUMBER column, title click after the search keeps the filter
-- Text orders by its bytes, as Oracle's binary sort does: 'Sul' before 'São' ('u' < 'ã').
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE "Romaneio" >= :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Região de Venda"
--- binds
ValorPesquisa text 5003
--- rows
5004 | 'Sul'
5003 | 'São Paulo'

=== case < and <= against a DATE column convert the bound text through the session's format
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data" from zelta_ven.romaneio r where r.codigo_empresa = 1
)
/* Clausula WHERE */
WHERE "Data" < :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Romaneio"
--- binds
ValorPesquisa text 09/03/2023
--- rows
5002 | 2023-03-08 00:00:00
5003 | 2023-03-08 00:00:00

=== case <= with Maiúsculas on a NUMBER column compares its text
SELECT * FROM (
select r.sequencial_romaneio "Romaneio" from zelta_ven.romaneio r
)
/* Clausula WHERE */
WHERE Upper("Romaneio") <= :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Romaneio"
--- binds
ValorPesquisa text 5002
--- rows
5001
5002

=== case > with Minúsculas on a DATE column compares its text
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data" from zelta_ven.romaneio r
)
/* Clausula WHERE */
WHERE Lower("Data") > :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Romaneio"
--- binds
ValorPesquisa text 08/04/2023
--- rows
5001 | 2023-03-09 00:00:00

=== case <> on a text column
SELECT * FROM (
select r.sequencial_romaneio "Romaneio", re.nome "Região de Venda" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda
)
/* Clausula WHERE */
WHERE Upper("Região de Venda") <> :ValorPesquisa
/* Clausula ORDER BY */
ORDER BY "Romaneio"
--- binds
ValorPesquisa text SUL
--- rows
5002 | 'São Paulo'
5003 | 'São Paulo'

=== case a value with an apostrophe is searched as typed and cannot alter the statement
SELECT * FROM (
select codigo_empresa, razao_social from zelta_fis.empresa
)
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text D'OESTE' OR 1=1 --%
--- rows

=== case a value that is no number against a NUMBER column fails the search
SELECT * FROM (
select r.sequencial_romaneio "Romaneio" from zelta_ven.romaneio r
)
/* Clausula WHERE */
WHERE "Romaneio" = :ValorPesquisa
/* Clausula ORDER BY */
--- binds
ValorPesquisa text abc
--- error
ORA-01722: invalid number

=== case the dialog opened with an order column, re-sorted by a title click
SELECT * FROM (
select codigo_empresa, razao_social from zelta_fis.empresa
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "RAZAO_SOCIAL"
--- rows
2 | 'Beta Carnes'
1 | 'Frigorífico Alfa'
3 | 'Gama'

=== case a caller's query that selects ROWID
SELECT * FROM (
select rowid, codigo_empresa from zelta_fis.empresa where codigo_empresa = 2
)
/* Clausula WHERE */
/* Clausula ORDER BY */
--- columns
ROWID:TEXT | CODIGO_EMPRESA:NUMBER
--- rows
'2' | 2
--- rows on postgresql
'(0,2)' | 2

=== case CliqueTitulo on a query without markers: the markers and the ORDER BY are appended
select codigo_empresa, razao_social from zelta_fis.empresa
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "CODIGO_EMPRESA"
--- rows
1 | 'Frigorífico Alfa'
2 | 'Beta Carnes'
3 | 'Gama'

=== case the multi-selection dialog: Contendo, active rows only
SELECT T.*  FROM (
select 0 SEL, codigo_empresa, razao_social, decode(codigo_empresa, 3, 0, 1) ATIVO from zelta_fis.empresa
) T 
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE :ValorPesquisa
/* Clausula ORDER BY */
 AND ATIVO = 1 
--- binds
ValorPesquisa text %A%
--- columns
SEL:NUMBER | CODIGO_EMPRESA:NUMBER | RAZAO_SOCIAL:TEXT | ATIVO:NUMBER
--- rows unordered
0 | 1 | 'Frigorífico Alfa' | 1
0 | 2 | 'Beta Carnes' | 1

=== case the multi-selection dialog: inactive rows only
SELECT T.*  FROM (
select 0 SEL, codigo_empresa, razao_social, decode(codigo_empresa, 3, 0, 1) ATIVO from zelta_fis.empresa
) T 
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE :ValorPesquisa
/* Clausula ORDER BY */
 AND ATIVO = 0 
--- binds
ValorPesquisa text %A%
--- rows
0 | 3 | 'Gama' | 0

=== case the multi-selection dialog: both situations, an empty last line
SELECT T.*  FROM (
select 0 SEL, codigo_empresa, razao_social, decode(codigo_empresa, 3, 0, 1) ATIVO from zelta_fis.empresa
) T 
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE :ValorPesquisa
/* Clausula ORDER BY */

--- binds
ValorPesquisa text G%
--- rows
0 | 3 | 'Gama' | 0

=== case the multi-selection dialog on a query without the situation column
SELECT T.*  FROM (
select 0 SEL, codigo_empresa, razao_social from zelta_fis.empresa
) T 
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE :ValorPesquisa
/* Clausula ORDER BY */
 AND ATIVO = 1 
--- binds
ValorPesquisa text %
--- error
ORA-00904: "ATIVO": invalid identifier

=== case SortGridByColumn: first click ascending
select codigo_empresa, razao_social from zelta_fis.empresa where razao_social like :WordSearch order by "RAZAO_SOCIAL" ASC /* ORDER ASC */
--- binds
WordSearch text %a%
--- rows
2 | 'Beta Carnes'
1 | 'Frigorífico Alfa'
3 | 'Gama'

=== case SortGridByColumn: the same title again descending
select codigo_empresa, razao_social from zelta_fis.empresa where razao_social like :WordSearch order by "RAZAO_SOCIAL" DESC /* ORDER DESC */
--- binds
WordSearch text %a%
--- rows
3 | 'Gama'
1 | 'Frigorífico Alfa'
2 | 'Beta Carnes'
