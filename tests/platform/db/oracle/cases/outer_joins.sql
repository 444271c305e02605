-- Oracle's (+) outer joins. A: three rows; B hangs on A (A 1 has two, A 2 one with V NULL,
-- A 3 none); C hangs on B (B 10 and B 12 have one each).
=== setup
CREATE TABLE T.A (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10))
/
CREATE TABLE T.B (ID NUMBER PRIMARY KEY, A_ID NUMBER, V VARCHAR2(10))
/
CREATE TABLE T.C (ID NUMBER PRIMARY KEY, B_ID NUMBER, W VARCHAR2(10))
/
CREATE TABLE T.D (A_ID NUMBER, Z NUMBER)
/
INSERT INTO T.A VALUES (1, 'a')
/
INSERT INTO T.A VALUES (2, 'b')
/
INSERT INTO T.A VALUES (3, 'c')
/
INSERT INTO T.B VALUES (10, 1, 'x')
/
INSERT INTO T.B VALUES (11, 1, 'y')
/
INSERT INTO T.B VALUES (12, 2, NULL)
/
INSERT INTO T.C VALUES (100, 10, 'p')
/
INSERT INTO T.C VALUES (101, 12, 'q')
/
INSERT INTO T.D VALUES (3, 7)
/
=== case (+) on the right keeps every row of A
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) order by 1, 2
--- rows
1 | 10
1 | 11
2 | 12
3 | NULL

=== case (+) on the left side of the comparison means the same
select a.id, b.id from t.a a, t.b b where b.a_id(+) = a.id order by 1, 2
--- rows
1 | 10
1 | 11
2 | 12
3 | NULL

=== case a chain A -> B(+) -> C(+)
select a.id, b.id, c.id from t.c c, t.b b, t.a a where a.id = b.a_id(+) and b.id = c.b_id(+) order by 1, 2, 3
--- rows
1 | 10 | 100
1 | 11 | NULL
2 | 12 | 101
3 | NULL | NULL

=== case a condition with (+) on the outer-joined table belongs to the join
-- A 2's only B row has V NULL, so A 2 keeps its row with no B.
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and b.v(+) = 'x' order by 1, 2
--- rows
1 | 10
2 | NULL
3 | NULL

=== case a condition without (+) on the outer-joined table filters after the join
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and b.v = 'x' order by 1, 2
--- rows
1 | 10

=== case IS NULL without (+) keeps the rows whose B is missing or NULL
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and b.v is null order by 1, 2
--- rows
2 | 12
3 | NULL

=== case IS NULL with (+) joins only the B rows with V NULL
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and b.v(+) is null order by 1, 2
--- rows
1 | NULL
2 | 12
3 | NULL

=== case NVL over the outer-joined table lets missing rows through
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and nvl(b.v, 'z') = 'z' order by 1, 2
--- rows
2 | 12
3 | NULL

=== case a filter on the end of a chain filters the whole chain
select a.id, b.id, c.id from t.a a, t.b b, t.c c where a.id = b.a_id(+) and b.id = c.b_id(+) and c.w = 'p'
--- rows
1 | 10 | 100

=== case two join conditions for one outer-joined table
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and a.id + 9 = b.id(+) order by 1
--- rows
1 | 10
2 | NULL
3 | NULL

=== case two tables outer-joined to the same table
select a.id, b.id, d.z from t.a a, t.b b, t.d d where a.id = b.a_id(+) and d.a_id(+) = a.id and a.id > 1 order by 1
--- rows
2 | 12 | NULL
3 | NULL | 7

=== case a condition on the preserved table only filters it
select a.id, b.id from t.a a, t.b b where a.id = b.a_id(+) and a.nome = 'a' order by 2
--- rows
1 | 10
1 | 11

=== case counting an outer-joined table counts the matches
select a.id, count(b.id) n from t.a a, t.b b where a.id = b.a_id(+) group by a.id order by 1
--- rows
1 | 2
2 | 1
3 | 0

=== case an outer join with a constant condition only
select a.id, b.id from t.a a, t.b b where b.id(+) = 12 and a.id < 3 order by 1
--- rows
1 | 12
2 | 12

=== case ANSI LEFT JOIN
select a.id, b.id from t.a a left join t.b b on a.id = b.a_id and b.v = 'x' order by 1
--- rows
1 | 10
2 | NULL
3 | NULL

=== case ANSI inner join with a comma-joined table
select a.id, b.id, c.id from t.a a join t.b b on a.id = b.a_id, t.c c where c.b_id = b.id order by 1
--- rows
1 | 10 | 100
2 | 12 | 101

=== case (+) on both sides of one condition
select a.id from t.a a, t.b b where a.id(+) = b.a_id(+)
--- error
ORA-01468: a predicate may reference only one outer-joined table @ 1:47

=== case two tables outer-joined to each other
select a.id from t.a a, t.b b where a.id = b.a_id(+) and b.id = a.id(+)
--- error
ORA-01416: two tables cannot be outer-joined to each other

=== case (+) inside OR
select a.id from t.a a, t.b b where a.id = b.a_id(+) or a.id = 1
--- error
ORA-01719 @ 1:37

=== case (+) inside IN
select a.id from t.a a, t.b b where b.a_id(+) in (1, 2)
--- error
ORA-01719

=== case (+) in the select list
select b.id(+) from t.a a, t.b b where a.id = b.a_id(+)
--- error
ORA-30563: outer join operator (+) is not allowed here @ 1:8

=== case (+) beside ANSI joins
select a.id from t.a a join t.b b on a.id = b.a_id, t.c c where c.b_id(+) = b.id
--- error
ORA-25156

=== case RIGHT OUTER JOIN keeps every row of the right side
select a.id, b.id from t.b b right outer join t.a a on a.id = b.a_id order by 1, 2
--- rows
1 | 10
1 | 11
2 | 12
3 | NULL

=== case FULL OUTER JOIN keeps the rows of both sides, NULLs last ascending
select a.id, d.z from t.a a full outer join t.d d on d.a_id = a.id + 1 order by 1, 2
--- rows
1 | NULL
2 | 7
3 | NULL

=== case FULL JOIN with rows missing on either side
select b.id, c.id from t.b b full join t.c c on c.b_id = b.id and c.w = 'q' order by 1, 2
--- rows
10 | NULL
11 | NULL
12 | 101
NULL | 100

=== case CROSS JOIN pairs every row
select count(*), count(distinct a.id), count(distinct b.id) from t.a a cross join t.b b
--- rows
9 | 3 | 3
