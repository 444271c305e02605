-- Bind parameters :name and :1, bound as text, float, integer or date. A text bound against a
-- NUMBER or DATE column converts as a text constant would; '' binds as NULL.
=== setup
CREATE TABLE T.B (ID NUMBER PRIMARY KEY, V NUMBER, S VARCHAR2(10), D DATE)
/
INSERT INTO T.B VALUES (1, 12, '12', DATE '2023-03-09')
/
INSERT INTO T.B VALUES (2, 2.5, 'dois', TO_DATE('09/03/2023 10:00', 'DD/MM/YYYY HH24:MI'))
/
=== case a float bind against a NUMBER column
select id from t.b where v = :valor
--- binds
VALOR number 2.5
--- rows
2

=== case an integer bind, named :1
select id from t.b where v = :1
--- binds
1 integer 12
--- rows
1

=== case a text bind against a NUMBER column converts as a text constant (blanks trimmed)
select id from t.b where v = :1
--- binds
1 text  12
--- rows
1

=== case a text bind against a DATE column converts through the session's format
select id from t.b where d = :data
--- binds
DATA text 09/03/2023
--- rows
1

=== case a date bind against a DATE column
select id from t.b where d = :data
--- binds
DATA date 2023-03-09 10:00:00
--- rows
2

=== case one name is one value, whatever its case
select id from t.b where v = :Codigo and id = :CODIGO - 11
--- binds
codigo number 12
--- rows
1

=== case an empty text binds as NULL
select count(*) from t.b where :p is null and s = nvl(:p, '12')
--- binds
P text
--- rows
1

=== case a NULL bind
select count(*) from t.b where v = :p or :p is null
--- binds
P null
--- rows
2

=== case a text bind in arithmetic and in LIKE against a number
select id, :p + 1 from t.b where v like :q
--- binds
P text 2
Q text 2%
--- columns
ID:NUMBER | :P+1:NUMBER
--- rows
2 | 3

=== case a text bind that is no number against a NUMBER column
select id from t.b where v = :p
--- binds
P text doze
--- error
ORA-01722: invalid number

=== case a number bound against a text column is refused, not compared as text
select id from t.b where s = :p
--- binds
P number 12
--- error
ORA-01722

=== case a text bound against a text column
select id from t.b where s = :p
--- binds
P text dois
--- rows
2

=== case a bind in the select list keeps its own value
select :p valor from dual
--- binds
P text abc
--- columns
VALOR:UNKNOWN
--- rows
'abc'
