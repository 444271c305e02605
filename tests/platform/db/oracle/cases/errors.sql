-- Statements outside the subset, or wrong: each error names the construct and its line and
-- column in the statement as written, never a silently different result.
=== setup
CREATE TABLE T.E (ID NUMBER PRIMARY KEY, PAI NUMBER, NOME VARCHAR2(20), D DATE)
/
=== case the WITH clause
with x as (select 1 a from dual) select a from x
--- error
The WITH clause is not supported on the embedded database @ 1:1

=== case SELECT ... FOR UPDATE
select id from t.e for update
--- error
SELECT ... FOR UPDATE is not supported on the embedded database @ 1:20

=== case a PL/SQL block with declarations
DECLARE x NUMBER; BEGIN NULL; END;
--- error
A PL/SQL block with declarations (DECLARE) is not supported on the embedded database @ 1:1

=== case a PL/SQL statement other than calls and DML
BEGIN
  IF 1 = 1 THEN NULL; END IF;
END;
--- error
The PL/SQL statement IF is not supported on the embedded database @ 2:3

=== case CAST
select cast(id as varchar2(10)) from t.e
--- error
The CAST syntax is not supported on the embedded database @ 1:8

=== case a known Oracle function outside the subset
select initcap(nome) from t.e
--- error
The function INITCAP is not supported on the embedded database @ 1:8

=== case an unknown function
select nao_existe(id) from t.e
--- error
ORA-00904: "NAO_EXISTE": invalid identifier @ 1:8

=== case a builtin with the wrong number of arguments
select nvl(id) from t.e
--- error
ORA-00909: invalid number of arguments @ 1:8

=== case TRUNC of an untyped bind
select trunc(:x) from dual
--- error
TRUNC/ROUND of an untyped value @ 1:14

=== case an unknown column, on the second line
select id,
       nomes from t.e
--- error
ORA-00904: "NOMES": invalid identifier @ 2:8

=== case a missing expression
select id from t.e where id =
--- error
ORA-00936: missing expression, found the end of the statement

=== case a missing FROM
select id t.e
--- error
ORA-00923: FROM keyword not found where expected @ 1:12

=== case a missing right parenthesis
select nvl(id, 1 from t.e
--- error
ORA-00907: missing right parenthesis @ 1:18

=== case text after the end of the statement
select id from t.e e x
--- error
ORA-00933: SQL command not properly ended @ 1:22

=== case a statement that is none of the subset
LOCK TABLE t.e IN EXCLUSIVE MODE
--- error
ORA-00900: invalid SQL statement @ 1:1

=== case a value where a condition is expected
select id from t.e where nome
--- error
ORA-00920: invalid relational operator @ 1:26

=== case a reserved word where a table name belongs
select id from from t.e
--- error
"FROM" is a reserved word; table name expected @ 1:16

=== case a CHECK constraint in DDL
create table t.f (x number check (x > 0))
--- error
A CHECK constraint is not supported on the embedded database @ 1:28

=== case a storage clause in DDL
create table t.f (x number) tablespace users
--- error
A storage clause of CREATE TABLE is not supported on the embedded database @ 1:29

=== case raise_application_error is named, not an undeclared identifier
BEGIN
  raise_application_error(-20001, 'falhou');
END;
--- error
RAISE_APPLICATION_ERROR is not supported on the embedded database @ 2:3

=== case SQL%ROWCOUNT is named, not an invalid character
BEGIN
  UPDATE t.e SET nome = 'x' WHERE id = sql%rowcount;
END;
--- error
SQL%ROWCOUNT is not supported on the embedded database @ 2:40
