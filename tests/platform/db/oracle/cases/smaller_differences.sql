-- CHAR(n) is blank-padded; CURRVAL needs a NEXTVAL first in the session; CURRENT_DATE; and
-- the constructs the embedded database refuses, refused in the clear.
=== setup
CREATE TABLE T.C (ID NUMBER, K CHAR(3), V VARCHAR2(3))
/
INSERT INTO T.C VALUES (1, 'a', 'a')
/
INSERT INTO T.C VALUES (2, 'ab ', 'ab ')
/
CREATE SEQUENCE T.S START WITH 5
/
=== case CHAR values are stored blank-padded, VARCHAR2 values as given
select '[' || k || ']', '[' || v || ']' from t.c order by id
--- rows
'[a  ]' | '[a]'
'[ab ]' | '[ab ]'

=== case a CHAR column against a literal compares blank-padded
select id from t.c where k = 'a' or k = 'ab' order by id
--- rows
1
2

=== case a VARCHAR2 column against a literal does not
select id from t.c where v = 'ab' or v = 'a ' order by id
--- rows

=== case two literals compare blank-padded
select count(*) from dual where 'a ' = 'a'
--- rows
1

=== case CURRVAL before NEXTVAL in the session
select t.s.currval from dual
--- error
ORA-08002: sequence S.CURRVAL is not yet defined in this session

=== case CURRVAL after NEXTVAL is the session's last value
select t.s.currval from dual
--- before
select t.s.nextval from dual
--- rows
5

=== case CURRENT_DATE is the session clock, as SYSDATE
select current_date from dual
--- rows
2023-03-09 10:30:00

=== case TO_NUMBER with a format model
select to_number('1.234,5', '9G999D9') from dual
--- error
TO_NUMBER with a format model is not supported on the embedded database

=== case TRIM of a chosen character
select trim('x' from 'xax') from dual
--- error
TRIM(character FROM text) is not supported on the embedded database

=== case a PL/SQL block with an EXCEPTION section
begin delete from t.c where id = 9; exception when others then null; end;
--- error
A PL/SQL block with an EXCEPTION section is not supported on the embedded database
