-- Transactions as on Oracle: the first change opens a transaction that COMMIT or ROLLBACK
-- ends; savepoints; DDL commits what is pending. The cases run in order on one session.
=== setup
CREATE TABLE T.TX (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10))
/
=== case ROLLBACK undoes a pending insert
select count(*) from t.tx
--- before
insert into t.tx values (1, 'a')
/
rollback
--- rows
0

=== case a change is visible to its own session before COMMIT
select id from t.tx
--- before
insert into t.tx values (1, 'a')
--- rows
1

=== case COMMIT keeps what is pending; a later ROLLBACK only undoes what followed
select id from t.tx order by id
--- before
commit
/
insert into t.tx values (2, 'b')
/
rollback work
--- rows
1

=== case ROLLBACK TO a savepoint undoes only what followed it
select id from t.tx order by id
--- before
insert into t.tx values (2, 'b')
/
savepoint depois_do_dois
/
insert into t.tx values (3, 'c')
/
rollback to savepoint depois_do_dois
/
commit
--- rows
1
2

=== case the savepoint stays after ROLLBACK TO, and the bare form names it too
select id from t.tx order by id
--- before
savepoint sp
/
delete from t.tx where id = 2
/
rollback to sp
/
delete from t.tx where id = 1
/
rollback to sp
/
commit
--- rows
1
2

=== case DDL commits what is pending
select id from t.tx order by id
--- before
insert into t.tx values (3, 'c')
/
create table t.outra (x number)
/
rollback
--- rows
1
2
3

=== case ROLLBACK TO a savepoint never set
rollback to nenhum
--- error
ORA-01086: savepoint 'NENHUM' never established in this session or is invalid

=== case COMMIT inside a PL/SQL block is refused in the clear
begin insert into t.tx values (9, 'z'); commit; end;
--- error
COMMIT or ROLLBACK inside a PL/SQL block is not supported on the embedded database
