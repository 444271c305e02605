-- NUMBER is decimal: arithmetic, comparisons, SUM/AVG, grouping and CEIL/FLOOR give what
-- Oracle gives, where binary doubles would not (0.1 + 0.2 is 0.30000000000000004 in
-- doubles). Whole numbers keep 18 digits; literals with more digits than are kept exactly
-- are refused; results past Oracle's range raise ORA-01426.
=== setup
CREATE TABLE T.D (ID NUMBER PRIMARY KEY, V NUMBER)
/
INSERT INTO T.D VALUES (1, 0.1)
/
INSERT INTO T.D VALUES (2, 0.2)
/
INSERT INTO T.D VALUES (3, 0.3)
/
INSERT INTO T.D VALUES (4, 0.1 + 0.2)
/
CREATE TABLE T.P (ID NUMBER(4), C VARCHAR2(3))
/
=== case 0.1 + 0.2 = 0.3 holds
select count(*) from dual where 0.1 + 0.2 = 0.3
--- rows
1

=== case sums, differences, products and quotients are decimal
select 0.1 + 0.2, 0.3 - 0.1, 1.1 * 1.1, 0.3 / 0.1, 1 - 0.9, 2.675 * 100 from dual
--- rows
0.3 | 0.2 | 1.21 | 3 | 0.1 | 267.5

=== case CEIL and FLOOR of computed decimals
-- doubles give 4 (0.30000000000000004 * 10) and 7 (7.999999999999999)
select ceil(0.1 * 3 * 10), floor((0.7 + 0.1) * 10) from dual
--- rows
3 | 8

=== case SUM and AVG of decimals
select sum(v), avg(v) from t.d where id <= 3
--- rows
0.6 | 0.2

=== case a computed value stored groups with the literal
-- row 4 holds 0.1 + 0.2: the same NUMBER as row 3's 0.3
select v, count(*) from t.d group by v order by v
--- rows
0.1 | 1
0.2 | 1
0.3 | 2

=== case DISTINCT sees computed and literal decimals as one value
select count(distinct v * 10) from t.d where id >= 3
--- rows
1

=== case whole numbers of 18 digits stay exact
select 123456789012345678 + 1, 999999999999999999 - 1, 111111111 * 999999999 from dual
--- rows
123456789012345679 | 999999999999999998 | 111111110888888889

=== case a literal with more digits than are kept exactly is refused
select 0.1234567890123456 from dual
--- error
has more significant digits than the embedded database keeps exactly

=== case a whole literal of 19 digits is refused
select 1234567890123456789 from dual
--- error
has more significant digits than the embedded database keeps exactly

=== case tiny and huge operands keep their digits across NUMBER's range
-- below 1e-21 and from 1e18 on the work is done in doubles, read back to 15 digits
select 7/1e125, (7/1e125)*1e125, 3e-60+3e-60, 1e-37*1, 1e-130*1, 1.5e-129*2 from dual
--- rows
7e-125 | 7 | 6e-60 | 1e-37 | 1e-130 | 3e-129

=== case fifteen digits survive a trip to the small end and back
select 0.123456789012345e-100*1e100, 9.99999999999999e125/1e125 from dual
--- rows
0.123456789012345 | 9.99999999999999

=== case a quotient of a huge and a tiny value past Oracle's range
select 1e125/1e-5 from dual
--- error
ORA-01426: numeric overflow

=== case results below Oracle's smallest NUMBER become zero
select 1e-100*1e-40, 1e-65*1e-64 from dual
--- rows
0 | 1e-129

=== case Oracle's smallest NUMBER itself is kept, also where doubles fall just below it
select 1e-65*1e-65, 1e-129/10, -1e-65*1e-65 from dual
--- rows
1e-130 | 1e-130 | -1e-130

=== case SUM and AVG of tiny values
select sum(v*1e-80), avg(v*1e-80) from t.d where id <= 3
--- rows
6e-81 | 2e-81

=== case a long run of equalities joined by OR keeps its truth values
-- written as one IN list (36 terms); row 4 holds 0.1 + 0.2, which equals 0.3
select id, case when not (v = 0.3 or v = 5 or v = 6 or v = 7 or v = 8 or v = 9 or v = 10 or v = 11 or v = 12 or v = 13 or v = 14 or v = 15 or v = 16 or v = 17 or v = 18 or v = 19 or v = 20 or v = 21 or v = 22 or v = 23 or v = 24 or v = 25 or v = 26 or v = 27 or v = 28 or v = 29 or v = 30 or v = 31 or v = 32 or v = 33 or v = 34 or v = 35 or v = 36 or v = 37 or v = 38 or v = 39) then 'N' else 'S' end from t.d order by id
--- rows
1 | 'N'
2 | 'N'
3 | 'S'
4 | 'S'

=== case a result past Oracle's range
select 1e125 * 100 from dual
--- error
ORA-01426: numeric overflow

=== case a computed value too large for NUMBER(4)
insert into t.p (id) values (99999 + 0)
--- error
ORA-01438: value larger than specified precision allowed for this column

=== case a computed text too long for VARCHAR2(3)
insert into t.p (c) values (rpad('x', 4, 'x'))
--- error
ORA-12899: value too large for column "T"."P"."C" (maximum: 3)
