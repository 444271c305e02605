-- NULL and text: '' is NULL, || ignores NULL, DECODE matches NULL with NULL and takes its
-- first result's type, NVL, SUBSTR, UPPER/LOWER (also of numbers and dates), LIKE.
=== setup
CREATE TABLE T.X (ID NUMBER PRIMARY KEY, S VARCHAR2(20), N NUMBER, D DATE)
/
INSERT INTO T.X VALUES (1, 'Abc', 10, TO_DATE('09/03/2023 10:30', 'DD/MM/YYYY HH24:MI'))
/
INSERT INTO T.X VALUES (2, NULL, NULL, NULL)
/
INSERT INTO T.X VALUES (3, 'a%b', 2.5, DATE '2000-01-01')
/
INSERT INTO T.X VALUES (4, 'ABC', 0.5, DATE '1899-12-30')
/
=== case the empty literal is NULL
select count(*) from t.x where s = '' or '' is not null
--- rows
0

=== case the empty literal tests as NULL
select count(*), nvl('', 'vazio') from t.x where '' is null
--- rows
4 | 'vazio'

=== case an empty text is stored as NULL
select id from t.x where s is null order by id
--- before
insert into t.x (id, s) values (5, '')
/
--- rows
2
5

=== case || treats NULL as empty text, and NULL || NULL is NULL
select 'a' || null || 'b', null || null, s || '-' from t.x where id = 2
--- columns
'A'||NULL||'B':TEXT | NULL||NULL:TEXT | S||'-':TEXT
--- rows
'ab' | NULL | '-'

=== case || converts numbers as TO_CHAR does
select '(' || id || ') ' || n, 'x' || n from t.x where id in (3, 4) order by id
--- rows
'(3) 2.5' | 'x2.5'
'(4) .5' | 'x.5'

=== case || converts dates through the session's date format
select 'em ' || d from t.x where id = 1
--- rows
'em 09/03/2023'

=== case DECODE matches NULL with NULL
select id, decode(s, null, 'nulo', 'Abc', 'abc', 'outro') from t.x where id < 5 order by id
--- rows
1 | 'abc'
2 | 'nulo'
3 | 'outro'
4 | 'outro'

=== case DECODE against a NULL column matches NULL with NULL too
select id, decode(n, s, 'igual', 'diferente') from t.x where id in (1, 2) order by id
--- rows
1 | 'diferente'
2 | 'igual'

=== case DECODE returns the type of its first result
select decode(id, 1, d, null) dt, decode(id, 1, 10, '20') nm from t.x where id in (1, 3) order by id
--- columns
DT:DATE | NM:NUMBER
--- rows
2023-03-09 10:30:00 | 10
NULL | 20

=== case DECODE with a NULL first result returns text
select decode(id, 1, null, 5) from t.x where id in (1, 3) order by id
--- columns
DECODE(ID,1,NULL,5):TEXT
--- rows
NULL
'5'

=== case DECODE compares in the type of its first search
select id from t.x where decode(n, '10', 'dez', 'outro') = 'dez'
--- rows
1

=== case NVL takes its first argument's type
select nvl(n, 0), nvl(s, 0), nvl(d, '01/01/1999') from t.x where id = 2
--- columns
NVL(N,0):NUMBER | NVL(S,0):TEXT | NVL(D,'01/01/1999'):DATE
--- rows
0 | '0' | 1999-01-01 00:00:00

=== case NVL2 and COALESCE
select nvl2(s, 'tem', 'não tem'), coalesce(s, 'x', 'y') from t.x where id in (1, 2) order by id
--- rows
'tem' | 'Abc'
'não tem' | 'x'

=== case UPPER and LOWER of numbers and dates work on their text
select upper(n), lower(d), upper('ação'), lower('ÁGUA') from t.x where id = 1
--- columns
UPPER(N):TEXT | LOWER(D):TEXT | UPPER('AÇÃO'):TEXT | LOWER('ÁGUA'):TEXT
--- rows
'10' | '09/03/2023' | 'AÇÃO' | 'água'

=== case SUBSTR of text and of a number, and past the end
select substr('abcdef', 2, 3), substr('abc', 5), substr(12345, 2, 2), substr('abc', -2) from dual
--- rows
'bcd' | NULL | '23' | 'bc'

=== case LIKE is case-sensitive
select id from t.x where s like 'A%' order by id
--- rows
1
4

=== case LIKE with _ and with an escaped %
select id from t.x where s like '_bc' or s like 'a\%b' escape '\' order by id
--- rows
1
3

=== case NOT LIKE leaves NULL out
select id from t.x where s not like 'A%' order by id
--- rows
3

=== case LIKE on a number or a date compares its text
select id from t.x where n like '2%' or d like '09/03%' order by id
--- rows
1
3

=== case text compares binary: upper case before lower case
select id from t.x where s > 'Abc' order by id
--- rows
3

=== case a comparison with NULL is unknown, also under NOT
select id from t.x where not (s = 'Abc') order by id
--- rows
3
4
