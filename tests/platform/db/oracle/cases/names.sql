-- Names: case-insensitive unquoted names, quoted aliases, result column names, schema-qualified
-- and bare table names, aliases, * and t.*, subqueries in FROM.
=== setup
CREATE TABLE ZELTA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60), SIF NUMBER(6))
/
CREATE TABLE ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4), DATA DATE)
/
CREATE TABLE ZELTA_VEN.EMPRESA (CODIGO_EMPRESA NUMBER(4))
/
INSERT INTO ZELTA_FIS.EMPRESA VALUES (1, 'Frigorífico Alfa', 1234)
/
INSERT INTO zelta_fis.empresa (razao_social, codigo_empresa) VALUES ('Beta Carnes', 2)
/
INSERT INTO ZELTA_VEN.ROMANEIO VALUES (10, 1, DATE '2023-03-09')
/
=== case unquoted names upper-cased, quoted alias kept as written
select codigo_empresa, razao_social "Razão Social", sif as Inspecao from zelta_fis.empresa order by 1
--- columns
CODIGO_EMPRESA:NUMBER | Razão Social:TEXT | INSPECAO:NUMBER
--- rows
1 | 'Frigorífico Alfa' | 1234
2 | 'Beta Carnes' | NULL

=== case an unaliased expression is named by its text, upper case, blanks dropped
select count(1), codigo_empresa + 1, 'abc' from zelta_fis.empresa where codigo_empresa = 1 group by codigo_empresa + 1
--- columns
COUNT(1):NUMBER | CODIGO_EMPRESA+1:NUMBER | 'ABC':TEXT
--- rows
1 | 2 | 'abc'

=== case a table without alias answers to its bare name and to schema.table
select EMPRESA.CODIGO_EMPRESA, zelta_fis.empresa.sif from zelta_fis.empresa where EMPRESA.codigo_empresa = 1
--- rows
1 | 1234

=== case an alias hides the table name
select empresa.codigo_empresa from zelta_fis.empresa e
--- error
ORA-00904: "EMPRESA"."CODIGO_EMPRESA": invalid identifier @ 1:8

=== case an unqualified column found in two tables is ambiguous
select codigo_empresa from zelta_fis.empresa e, zelta_ven.romaneio r
--- error
ORA-00918: column ambiguously defined @ 1:8

=== case a bare table name found in two schemas must be qualified
select * from empresa
--- error
ORA-00942 @ 1:15

=== case a bare table name found in one schema is that table
select sequencial_romaneio from romaneio
--- rows
10

=== case star and alias.star expand in table order
select r.*, e.razao_social from zelta_fis.empresa e, zelta_ven.romaneio r where e.codigo_empresa = r.codigo_empresa
--- columns
SEQUENCIAL_ROMANEIO:NUMBER | CODIGO_EMPRESA:NUMBER | DATA:DATE | RAZAO_SOCIAL:TEXT
--- rows
10 | 1 | 2023-03-09 00:00:00 | 'Frigorífico Alfa'

=== case a subquery in FROM offers its quoted aliases exactly
select v."Empresa", v.N from (select razao_social "Empresa", codigo_empresa n from zelta_fis.empresa) v order by v.n desc
--- columns
Empresa:TEXT | N:NUMBER
--- rows
'Beta Carnes' | 2
'Frigorífico Alfa' | 1

=== case a quoted name is case-sensitive
select v."empresa" from (select razao_social "Empresa" from zelta_fis.empresa) v
--- error
ORA-00904: "V"."empresa": invalid identifier

=== case an unknown table
select * from zelta_fis.empresas
--- error
ORA-00942: table or view does not exist: ZELTA_FIS.EMPRESAS @ 1:15

=== case correlated subquery sees the outer query
select e.codigo_empresa, (select count(*) from zelta_ven.romaneio r where r.codigo_empresa = e.codigo_empresa) qtd from zelta_fis.empresa e order by 1
--- rows
1 | 1
2 | 0

=== case ROWID of a table can be selected
select count(rowid) from zelta_fis.empresa
--- rows
2

=== case a scalar subquery with no row is NULL
select (select r.data from zelta_ven.romaneio r where r.codigo_empresa = 2) d from dual
--- columns
D:DATE
--- rows
NULL

=== case a scalar subquery with several rows is an error, not its first row
select (select e.codigo_empresa from zelta_fis.empresa e) from dual
--- error
ORA-01427: single-row subquery returns more than one row

=== case a subquery naming two columns alike cannot be read by that name
select v.codigo_empresa from (select e.codigo_empresa, r.codigo_empresa from zelta_fis.empresa e, zelta_ven.romaneio r) v
--- error
ORA-00918: column ambiguously defined @ 1:8

=== case nor expanded by *
select * from (select e.codigo_empresa, r.codigo_empresa from zelta_fis.empresa e, zelta_ven.romaneio r)
--- error
ORA-00918 @ 1:8
