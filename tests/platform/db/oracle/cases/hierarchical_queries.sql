-- Hierarchical queries. Oracle returns the rows depth-first: each row, then its subtree,
-- siblings in ORDER SIBLINGS BY order. E: a tree (1 > 2, 3; 2 > 4; 3 > 5) and a separate
-- cycle (10 > 11 > 10); its NOME has a NULL.
=== setup
CREATE TABLE T.E (ID NUMBER PRIMARY KEY, PAI NUMBER, NOME VARCHAR2(20))
/
INSERT INTO T.E VALUES (1, NULL, 'raiz')
/
INSERT INTO T.E VALUES (3, 1, 'c')
/
INSERT INTO T.E VALUES (2, 1, 'b')
/
INSERT INTO T.E VALUES (5, 3, NULL)
/
INSERT INTO T.E VALUES (4, 2, 'd')
/
INSERT INTO T.E VALUES (10, 11, 'x')
/
INSERT INTO T.E VALUES (11, 10, 'y')
/
=== case depth-first with LEVEL, siblings ordered, root and path carried
select id, level, connect_by_root nome root, sys_connect_by_path(nome, '/') path
  from t.e
 start with pai is null
 connect by prior id = pai
 order siblings by id
--- rows
1 | 1 | 'raiz' | '/raiz'
2 | 2 | 'raiz' | '/raiz/b'
4 | 3 | 'raiz' | '/raiz/b/d'
3 | 2 | 'raiz' | '/raiz/c'
5 | 3 | 'raiz' | '/raiz/c/'

=== case siblings in descending order, START WITH after CONNECT BY
select id from t.e connect by pai = prior id start with id = 1 order siblings by nome desc
--- rows
1
3
5
2
4

=== case WHERE filters after the hierarchy is built; ORDER BY LEVEL sorts the result
select id, level from t.e where id <> 3 start with id = 1 connect by prior id = pai order by level desc, id
--- rows
4 | 3
5 | 3
2 | 2
1 | 1

=== case without START WITH every row is a root
select count(*), max(level) from t.e where id < 10 connect by nocycle prior id = pai
--- rows
11 | 3

=== case a cycle fails with ORA-01436
select id from t.e start with id = 10 connect by prior id = pai
--- error
ORA-01436

=== case NOCYCLE stops at the row that would repeat
select id, level from t.e start with id = 10 connect by nocycle prior id = pai
--- rows
10 | 1
11 | 2

=== case CONNECT BY LEVEL as a row generator
select level n, sum(level) over () total from dual connect by level <= 4
--- rows
1 | 10
2 | 10
3 | 10
4 | 10

=== case LEVEL without CONNECT BY
select level from t.e
--- error
ORA-01788

=== case ORDER SIBLINGS BY without CONNECT BY
select id from t.e order siblings by id
--- error
ORA-30929

=== case CONNECT BY over a join
select a.id from t.e a, t.e b where a.id = b.id connect by prior a.id = a.pai
--- error
CONNECT BY over a join or a subquery is not supported on the embedded database

=== case CONNECT_BY_ISLEAF is named
select id, connect_by_isleaf from t.e start with id = 1 connect by prior id = pai
--- error
CONNECT_BY_ISLEAF is not supported on the embedded database @ 1:12
