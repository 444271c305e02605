-- ROWNUM and the row limiting clause. Oracle numbers a query block's rows as they pass its
-- WHERE, before GROUP BY, DISTINCT and ORDER BY of the same block, and a bound that the first
-- row fails passes none. Which rows a bound picks without an ordered subquery is Oracle's own
-- choice, so those cases assert counts only. R: six rows, G has NULLs and a tie.
=== setup
CREATE TABLE T.R (ID NUMBER PRIMARY KEY, G NUMBER, V VARCHAR2(10))
/
INSERT INTO T.R VALUES (1, 10, 'a')
/
INSERT INTO T.R VALUES (2, NULL, 'b')
/
INSERT INTO T.R VALUES (3, 20, 'c')
/
INSERT INTO T.R VALUES (4, 10, 'd')
/
INSERT INTO T.R VALUES (5, 30, 'e')
/
INSERT INTO T.R VALUES (6, NULL, 'f')
/
CREATE TABLE T.W (ID NUMBER PRIMARY KEY, V VARCHAR2(10))
/
INSERT INTO T.W SELECT ID, V FROM T.R
/
=== case how many rows each ROWNUM bound lets through
select (select count(*) from t.r where rownum <= 3) le3,
       (select count(*) from t.r where rownum < 2.5) lt25,
       (select count(*) from t.r where rownum = 1) eq1,
       (select count(*) from t.r where rownum = 2) eq2,
       (select count(*) from t.r where rownum > 1) gt1,
       (select count(*) from t.r where rownum > 0) gt0,
       (select count(*) from t.r where rownum >= 1) ge1,
       (select count(*) from t.r where rownum <= 0) le0,
       (select count(*) from t.r where 4 >= rownum) mirrored,
       (select count(*) from t.r where rownum <= 5 and rownum < 3) both_
  from dual
--- rows
3 | 2 | 1 | 0 | 0 | 6 | 6 | 0 | 4 | 2

=== case the bound counts rows that pass the rest of WHERE
select count(*), min(g) from t.r where g is not null and rownum <= 3
--- rows
3 | 10

=== case the bound comes before DISTINCT
select count(*) from (select distinct 1 from t.r where rownum <= 4)
--- rows
1

=== case top-n: ROWNUM over an ordered subquery
select id from (select id from t.r order by g desc, id) where rownum <= 3
--- rows
2
6
5

=== case ROWNUM = 1 over an ordered subquery takes the first row
select v from (select v from t.r order by g, id) where rownum = 1
--- rows
'a'

=== case ROWNUM is given before ORDER BY of the same block
select id, rownum from (select id from t.r order by id) where rownum <= 3 order by id desc
--- rows
3 | 3
2 | 2
1 | 1

=== case ROWNUM in the select list numbers the rows as they come
select rownum, id from (select id from t.r order by id desc) where rownum <= 2
--- columns
ROWNUM:NUMBER | ID:NUMBER
--- rows
1 | 6
2 | 5

=== case ROWNUM in the select list without a bound counts every row
select max(r), count(*) from (select rownum r from t.r)
--- rows
6 | 6

=== case ROWNUM bounded by a bind
select (select count(*) from t.r where rownum <= :n) le, (select count(*) from t.r where rownum < :n) lt from dual
--- binds
N integer 4
--- rows
4 | 3

=== case ROWNUM bounded by a null bind passes no row
select count(*) from t.r where rownum <= :n
--- binds
N null
--- rows
0

=== case FETCH FIRST and OFFSET over an ordered query
select (select count(*) from (select id from t.r order by id fetch first 2 rows only)) f2,
       (select max(id) from (select id from t.r order by id fetch first 2 rows only)) f2max,
       (select min(id) from (select id from t.r order by id offset 4 rows)) o4min,
       (select sum(id) from (select id from t.r order by id offset 1 row fetch next 2 rows only)) o1f2,
       (select count(*) from (select id from t.r order by id fetch first row only)) f1,
       (select count(*) from (select id from t.r order by id fetch first 2.7 rows only)) ftrunc,
       (select count(*) from (select id from t.r order by id offset -3 rows)) oneg,
       (select count(*) from (select id from t.r order by id offset 10 rows)) opast
  from dual
--- rows
2 | 2 | 5 | 5 | 1 | 2 | 6 | 0

=== case FETCH FIRST keeps Oracle's NULL order: last ascending, first descending
select id, g from t.r order by g desc, id fetch first 3 rows only
--- rows
2 | NULL
6 | NULL
5 | 30

=== case OFFSET and FETCH by binds
select id from t.r order by id offset :o rows fetch next :n rows only
--- binds
O integer 2
N text 2
--- rows
3
4

=== case FETCH FIRST after a set operator limits the whole result
select id from t.r where id < 3 union all select id from t.r where id > 4 order by 1 fetch first 3 rows only
--- rows
1
2
5

=== case FETCH and OFFSET stay names where they are no clause
select fetch.id offset from t.r fetch where id = 1
--- rows
1

=== case FETCH ... PERCENT
select id from t.r order by id fetch first 50 percent rows only
--- error
FETCH FIRST ... PERCENT is not supported on the embedded database @ 1:32

=== case FETCH ... WITH TIES
select id from t.r order by g fetch first 1 rows with ties
--- error
FETCH FIRST ... WITH TIES is not supported on the embedded database @ 1:31

=== case ROWNUM compared otherwise than by a bound
select id from t.r where rownum <> 3
--- error
ROWNUM in this place is not supported on the embedded database @ 1:26

=== case ROWNUM in a grouped select list
select count(*), rownum from t.r
--- error
ROWNUM in this place is not supported on the embedded database @ 1:18

=== case a bound ROWNUM over a join that groups
select count(*) from t.r a, t.r b where a.id = b.id and rownum <= 2
--- error
ROWNUM with GROUP BY, DISTINCT, ORDER BY, FETCH or a set operator over a join is not supported on the embedded database

=== case DELETE bounded by ROWNUM
select count(*) from t.w
--- before
delete from t.w where rownum <= 2
/
--- rows
4

=== case UPDATE bounded by ROWNUM, with another condition
select count(*), min(id) from t.w where v = 'x'
--- before
update t.w set v = 'x' where id > 4 and rownum < 2
/
--- rows
1 | 5
