-- MERGE: matched target rows are updated, unmatched source rows inserted, all or nothing.
-- P: the target (1, 2); N: the source (2 changes, 3 is new); D: a source with 2 twice.
=== setup
CREATE TABLE T.P (ID NUMBER PRIMARY KEY, PRECO NUMBER(8,2), NOME VARCHAR2(10))
/
INSERT INTO T.P VALUES (1, 1.5, 'um')
/
INSERT INTO T.P VALUES (2, 2.5, 'dois')
/
CREATE TABLE T.N (ID NUMBER, PRECO NUMBER, NOME VARCHAR2(10))
/
INSERT INTO T.N VALUES (2, 20.555, 'DOIS')
/
INSERT INTO T.N VALUES (3, 3, 'tres')
/
CREATE TABLE T.D (ID NUMBER, PRECO NUMBER)
/
INSERT INTO T.D VALUES (1, 7)
/
INSERT INTO T.D VALUES (1, 8)
/
=== case a source row with two matches fails the whole MERGE: ORA-30926
merge into t.p p using t.d d on (p.id = d.id)
 when matched then update set p.preco = d.preco
 when not matched then insert (id, preco) values (d.id, d.preco)
--- error
ORA-30926

=== case nothing of the failed MERGE is left
select id, preco from t.p order by id
--- rows
1 | 1.5
2 | 2.5

=== case an update or insert that fails takes the whole MERGE with it
select count(*) from t.p
--- before
merge into t.p p using (select id, nome from t.n union all select 1, 'x' from dual) n on (p.id = n.id + 100)
 when not matched then insert (id, nome) values (n.id, n.nome)
/
--- error
ORA-00001

=== case updates matched rows, inserts the rest, storing through the columns' rules
select id, preco, nome from t.p order by id
--- before
merge into t.p p using t.n n on (p.id = n.id)
 when matched then update set p.preco = n.preco, p.nome = n.nome
 when not matched then insert (id, preco, nome) values (n.id, n.preco, n.nome)
/
--- rows
1 | 1.5 | 'um'
2 | 20.56 | 'DOIS'
3 | 3 | 'tres'

=== case only WHEN NOT MATCHED, from a subquery with a bind, with a condition on the insert
select id, nome from t.p order by id
--- binds
NOVO number 4
--- before
merge into t.p p using (select :novo id, 'quatro' nome from dual union all select 5, 'cinco' from dual) s
   on (p.id = s.id)
 when not matched then insert values (s.id, null, s.nome) where s.id < 5
/
--- rows
1 | 'um'
2 | 'DOIS'
3 | 'tres'
4 | 'quatro'

=== case only WHEN MATCHED, with a condition on the update
select id, preco from t.p order by id
--- before
merge into t.p p using t.n n on (p.id = n.id)
 when matched then update set p.preco = p.preco * 2 where n.nome = 'tres'
/
--- rows
1 | 1.5
2 | 20.56
3 | 6
4 | NULL

=== case a column of the ON condition cannot be updated
merge into t.p p using t.n n on (p.id = n.id) when matched then update set p.id = n.id
--- error
ORA-38104

=== case the insert sees only the source's columns
merge into t.p p using t.n n on (p.id = n.id) when not matched then insert (id) values (p.id)
--- error
ORA-00904
