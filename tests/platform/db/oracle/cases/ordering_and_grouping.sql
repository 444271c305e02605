-- ORDER BY (by alias, position, expression; NULLs last ascending and first descending),
-- GROUP BY with COUNT(1), COUNT(*), SUM, HAVING, DISTINCT, UNION ALL.
=== setup
CREATE TABLE T.P (ID NUMBER PRIMARY KEY, GRUPO VARCHAR2(5), V NUMBER, D DATE)
/
INSERT INTO T.P VALUES (1, 'a', 10, DATE '2023-03-09')
/
INSERT INTO T.P VALUES (2, 'b', NULL, DATE '2023-03-08')
/
INSERT INTO T.P VALUES (3, 'a', 5, NULL)
/
INSERT INTO T.P VALUES (4, NULL, 7, DATE '2023-03-09')
/
=== case ascending puts NULL last
select id from t.p order by v
--- rows
3
4
1
2

=== case descending puts NULL first
select id from t.p order by v desc
--- rows
2
1
4
3

=== case NULLS FIRST and NULLS LAST as written
select id from t.p order by grupo nulls first, v desc nulls last
--- rows
4
1
3
2

=== case by alias, by position, and an alias wins over a column of the same name
select id v, v id from t.p order by id, 1 desc
--- columns
V:NUMBER | ID:NUMBER
--- rows
3 | 5
4 | 7
1 | 10
2 | NULL

=== case by a quoted alias and by an expression not selected
select grupo "Grupo" from t.p where v is not null order by "Grupo", v * -1
--- rows
'a'
'a'
NULL

=== case COUNT(1), COUNT(*), COUNT(column), SUM, MIN, MAX, AVG per group, with HAVING
select grupo, count(1), count(*), count(v), sum(v), min(d), max(v), avg(v) from t.p group by grupo having count(*) > 0 order by grupo
--- rows
'a' | 2 | 2 | 2 | 15 | 2023-03-09 00:00:00 | 10 | 7.5
'b' | 1 | 1 | 0 | NULL | 2023-03-08 00:00:00 | NULL | NULL
NULL | 1 | 1 | 1 | 7 | 2023-03-09 00:00:00 | 7 | 7

=== case aggregates over no rows: COUNT 0, SUM NULL
select count(*), sum(v) from t.p where id > 10
--- rows
0 | NULL

=== case grouping by an expression, selecting an expression of it
select trunc(d) + 1 dia, count(*) from t.p where d is not null group by trunc(d) order by 1
--- columns
DIA:DATE | COUNT(*):NUMBER
--- rows
2023-03-09 00:00:00 | 1
2023-03-10 00:00:00 | 2

=== case grouping by a constant
select count(*) from t.p group by 1
--- rows
4

=== case DISTINCT
select distinct grupo from t.p order by grupo
--- rows
'a'
'b'
NULL

=== case UNION ALL keeps duplicates, names come from the first branch, ORDER BY by position
select grupo g, v from t.p where id = 1 union all select 'a', null from dual order by 2 desc
--- columns
G:TEXT | V:NUMBER
--- rows
'a' | NULL
'a' | 10

=== case UNION ALL ordered by a column name of the first branch
select id, 'x' k from t.p where id < 3 union all select 9, 'y' from dual order by id desc
--- rows
9 | 'y'
2 | 'x'
1 | 'x'

=== case UNION, MINUS and INTERSECT
select grupo from t.p union select 'c' from dual minus select 'b' from dual order by 1
--- rows
'a'
'c'
NULL

=== case a column neither grouped nor aggregated
select grupo, v from t.p group by grupo
--- error
ORA-00979: not a GROUP BY expression @ 1:15

=== case an aggregate beside a plain column without GROUP BY
select id, count(*) from t.p
--- error
ORA-00937: not a single-group group function @ 1:8

=== case an aggregate in WHERE
select id from t.p where count(*) > 1
--- error
ORA-00934

=== case ORDER BY a column that DISTINCT does not select
select distinct grupo from t.p order by v
--- error
ORA-01791: not a SELECTed expression @ 1:41

=== case ORDER BY a position outside the select list
select id from t.p order by 2
--- error
ORA-01785 @ 1:29

=== case union branches of different types
select id from t.p union all select grupo from t.p
--- error
ORA-01790

=== case union branches of different widths
select id, v from t.p union all select id from t.p
--- error
ORA-01789
