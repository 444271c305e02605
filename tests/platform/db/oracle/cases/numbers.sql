-- Numbers: TO_CHAR with and without a format (0, 9, sign position, overflow), implicit
-- conversion between text and number in comparisons, arithmetic and concatenation,
-- division, NUMBER(p,s) on store.
=== setup
CREATE TABLE T.N (ID NUMBER PRIMARY KEY, V NUMBER(10,2), C VARCHAR2(10))
/
INSERT INTO T.N VALUES (1, 12.5, '12')
/
INSERT INTO T.N VALUES (2, -3, ' 7 ')
/
INSERT INTO T.N VALUES (3, 100, '100')
/
=== case TO_CHAR with 0 and 9 keeps a place for the sign and fills # on overflow
select to_char(1, '09'), to_char(100, '09'), to_char(12, '000000'), to_char(-5, '09'), to_char(7, '999') from dual
--- rows
' 01' | '###' | ' 000012' | '-05' | '   7'

=== case TO_CHAR without format: integers plain, fractions without the leading zero
select to_char(12), to_char(0.5), to_char(-0.25), to_char(12.5) from dual
--- rows
'12' | '.5' | '-.25' | '12.5'

=== case text against a number compares as numbers
select id from t.n where c = 12 or c = 7 order by id
--- rows
1
2

=== case a number column against a text literal compares as numbers
select id from t.n where v = '12.5' or id = '3' order by id
--- rows
1
3

=== case text in arithmetic is read as a number
select c + 1, c * v, '5' - 2 from t.n where id = 2
--- columns
C+1:NUMBER | C*V:NUMBER | '5'-2:NUMBER
--- rows
8 | -21 | 3

=== case division never truncates
select 7 / 2, v / 4 from t.n where id = 3
--- rows
3.5 | 25

=== case division by zero
select 1 / 0 from dual
--- error
ORA-01476: divisor is equal to zero

=== case a 19-digit integer is refused before it reaches arithmetic
select -9223372036854775808 / -1 from dual
--- error
has more significant digits than the embedded database keeps exactly

=== case a quotient past NUMBER's range
select 1e125 / 0.001 from dual
--- error
ORA-01426: numeric overflow

=== case text that is no number
select id from t.n where 'abc' = v
--- error
ORA-01722: invalid number

=== case the company label of the company list
select '(' || to_char(id, '09') || ') ' || c from t.n order by id
--- rows
'( 01) 12'
'( 02)  7 '
'( 03) 100'

=== case NUMBER(10,2) rounds to two decimals on store
select v from t.n where id = 4
--- before
insert into t.n (id, v) values (4, 1.005 + 2.111)
/
--- rows
3.12

=== case NUMBER(10,2) refuses more than eight integer digits
insert into t.n (id, v) values (5, 123456789)
--- error
ORA-01438

=== case VARCHAR2(10) refuses a longer text
insert into t.n (id, c) values (6, 'abcdefghijk')
--- error
ORA-12899: value too large for column "T"."N"."C" (maximum: 10)

=== case TRUNC, ROUND, MOD, ABS of numbers
select trunc(12.78), trunc(12.78, 1), round(12.35, 1), mod(7, 3), abs(-2), ceil(1.2), floor(-1.2) from dual
--- rows
12 | 12.7 | 12.4 | 1 | 2 | 2 | -2

=== case constant terms decide a run of OR or AND where they can, and drop out where not
select (select count(*) from t.n where id <= 3 and (1 = 0 or 2 > 1 or id = 5)) a, (select count(*) from t.n where 1 = 0 or 1 = 2) b, (select count(*) from t.n where id > 0 and 1 = 0) c, (select count(*) from t.n where id = 1 or 1 = 0) d from dual
--- rows
3 | 0 | 0 | 1
