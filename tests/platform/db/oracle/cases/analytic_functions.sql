-- Analytic functions (OVER with PARTITION BY and ORDER BY). NULLs sort last ascending and
-- first descending inside OVER as in ORDER BY; SUM and AVG stay decimal as window functions.
-- S: two departments, A with a NULL salary, B with a tie.
=== setup
CREATE TABLE T.S (ID NUMBER PRIMARY KEY, DEP VARCHAR2(5), SAL NUMBER, D DATE)
/
INSERT INTO T.S VALUES (1, 'A', 10.1, DATE '2024-01-31')
/
INSERT INTO T.S VALUES (2, 'A', 20.2, DATE '2024-02-29')
/
INSERT INTO T.S VALUES (3, 'A', NULL, NULL)
/
INSERT INTO T.S VALUES (4, 'B', 5, DATE '2024-03-01')
/
INSERT INTO T.S VALUES (5, 'B', 5, DATE '2024-03-02')
/
INSERT INTO T.S VALUES (6, 'B', 8, DATE '2024-03-03')
/
=== case ROW_NUMBER, RANK and DENSE_RANK, NULLs last ascending and first descending
select id,
       row_number() over (partition by dep order by sal, id) rn,
       rank() over (partition by dep order by sal) rk,
       dense_rank() over (order by sal desc) dr
  from t.s order by id
--- columns
ID:NUMBER | RN:NUMBER | RK:NUMBER | DR:NUMBER
--- rows
1 | 1 | 1 | 3
2 | 2 | 2 | 2
3 | 3 | 3 | 1
4 | 1 | 1 | 5
5 | 2 | 1 | 5
6 | 3 | 3 | 4

=== case aggregates over a window, decimal and skipping NULLs
select id,
       sum(sal) over (partition by dep) s,
       sum(sal) over (order by id) running,
       avg(sal) over (partition by dep) a,
       count(sal) over (partition by dep) c,
       count(*) over () n,
       min(sal) over (partition by dep) mi,
       max(d) over (partition by dep) md
  from t.s order by id
--- rows
1 | 30.3 | 10.1 | 15.15 | 2 | 6 | 10.1 | 2024-02-29 00:00:00
2 | 30.3 | 30.3 | 15.15 | 2 | 6 | 10.1 | 2024-02-29 00:00:00
3 | 30.3 | 30.3 | 15.15 | 2 | 6 | 10.1 | 2024-02-29 00:00:00
4 | 18 | 35.3 | 6 | 3 | 6 | 5 | 2024-03-03 00:00:00
5 | 18 | 40.3 | 6 | 3 | 6 | 5 | 2024-03-03 00:00:00
6 | 18 | 48.3 | 6 | 3 | 6 | 5 | 2024-03-03 00:00:00

=== case LAG and LEAD with offsets and defaults; a NULL value is no missing row
select id,
       lag(sal) over (order by id) prev,
       lead(sal, 2, 0) over (order by id) next2,
       lag(dep, 1, '-') over (partition by dep order by id) pdep
  from t.s order by id
--- rows
1 | NULL | NULL | '-'
2 | 10.1 | 5 | 'A'
3 | 20.2 | 5 | 'A'
4 | NULL | 8 | '-'
5 | 5 | 0 | 'B'
6 | 5 | 0 | 'B'

=== case an analytic function over the groups of a grouped query
select dep, sum(sal), rank() over (order by sum(sal) desc) from t.s group by dep order by dep
--- rows
'A' | 30.3 | 1
'B' | 18 | 2

=== case ranking in a subquery, filtered outside
select id from (select id, row_number() over (order by sal desc nulls last) rn from t.s) where rn <= 2 order by id
--- rows
1
2

=== case ordering by an analytic function
select id from t.s where dep = 'B' order by row_number() over (order by sal desc, id)
--- rows
6
4
5

=== case a ranking function without OVER
select rank() from t.s
--- error
ORA-30484: missing window specification for this function @ 1:8

=== case an analytic function in WHERE
select id from t.s where row_number() over (order by id) = 1
--- error
ORA-30483: window functions are not allowed here @ 1:26

=== case a windowing clause
select sum(sal) over (order by id rows between 1 preceding and current row) from t.s
--- error
A windowing clause (ROWS/RANGE) is not supported on the embedded database @ 1:35

=== case OVER on a function that is no aggregate
select nvl(sal, 0) over () from t.s
--- error
ORA-30483: window functions are not allowed here @ 1:8
