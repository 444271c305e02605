-- Constraint violations come back in Oracle's words, naming the constraint (or the column),
-- so that the host's error-message function finds them. Foreign keys are enforced.
=== setup
CREATE TABLE T.PAI (ID NUMBER NOT NULL, NOME VARCHAR2(10) NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID))
/
CREATE TABLE T.FILHO (ID NUMBER, ID_PAI NUMBER, CONSTRAINT PK_FILHO PRIMARY KEY (ID), CONSTRAINT FK_FILHO_PAI FOREIGN KEY (ID_PAI) REFERENCES T.PAI (ID))
/
CREATE TABLE T.U (ID NUMBER UNIQUE)
/
INSERT INTO T.PAI VALUES (1, 'um')
/
INSERT INTO T.FILHO VALUES (10, 1)
/
=== case a duplicate key names its constraint
insert into t.pai values (1, 'outro')
--- error
ORA-00001: unique constraint (T.PK_PAI) violated

=== case an unnamed unique key gets a system name
insert into t.u values (1)
--- before
insert into t.u values (1)
--- error
ORA-00001: unique constraint (T.SYS_C

=== case NULL into a NOT NULL column on insert
insert into t.pai (id) values (2)
--- error
ORA-01400: cannot insert NULL into ("T"."PAI"."NOME")

=== case NULL into a NOT NULL column on update
update t.pai set nome = null
--- error
ORA-01407: cannot update ("T"."PAI"."NOME") to NULL

=== case a primary key column takes no NULL
insert into t.filho (id_pai) values (1)
--- error
ORA-01400: cannot insert NULL into ("T"."FILHO"."ID")

=== case a child without its parent
insert into t.filho values (11, 7)
--- error
ORA-02291: integrity constraint (T.FK_FILHO_PAI) violated - parent key not found

=== case a child moved to a missing parent
update t.filho set id_pai = 7 where id = 10
--- error
ORA-02291: integrity constraint (T.FK_FILHO_PAI) violated - parent key not found

=== case a child with a NULL parent key is allowed
select id, id_pai from t.filho where id = 12
--- before
insert into t.filho values (12, null)
--- rows
12 | NULL

=== case a parent that still has children
delete from t.pai where id = 1
--- error
ORA-02292: integrity constraint (T.FK_FILHO_PAI) violated - child record found

=== case an existing object
create table t.pai (x number)
--- error
ORA-00955: name is already used by an existing object

=== case an existing index name
create index t.pk_pai on t.filho (id_pai)
--- error
ORA-00955: name is already used by an existing object
