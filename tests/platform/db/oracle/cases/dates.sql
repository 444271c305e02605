-- Dates: SYSDATE (the tests pin it to 09/03/2023 10:30:00), DUAL, TRUNC, date +/- number in
-- days, date - date, TO_DATE and TO_CHAR with formats, and the implicit conversions between
-- DATE and text through the session's format (DD/MM/YYYY, as the host's NLS procedure sets).
=== setup
CREATE TABLE T.R (ID NUMBER PRIMARY KEY, DATA_SAIDA DATE, S VARCHAR2(30))
/
INSERT INTO T.R VALUES (1, TO_DATE('09/03/2023', 'DD/MM/YYYY'), NULL)
/
INSERT INTO T.R VALUES (2, TO_DATE('09/03/2023 10:30', 'DD/MM/YYYY HH24:MI'), NULL)
/
INSERT INTO T.R VALUES (3, '10/03/2023', NULL)
/
INSERT INTO T.R VALUES (4, NULL, NULL)
/
=== case SYSDATE from DUAL is a date with its time
select sysdate data, trunc(sysdate) dia from dual
--- columns
DATA:DATE | DIA:DATE
--- rows
2023-03-09 10:30:00 | 2023-03-09 00:00:00

=== case date plus or minus a number counts days, fractions are times of day
select sysdate + 1, sysdate + 0.5, sysdate - 1/24, 1 + sysdate from dual
--- columns
SYSDATE+1:DATE | SYSDATE+0.5:DATE | SYSDATE-1/24:DATE | 1+SYSDATE:DATE
--- rows
2023-03-10 10:30:00 | 2023-03-09 22:30:00 | 2023-03-09 09:30:00 | 2023-03-10 10:30:00

=== case date minus date is a number of days
select trunc(sysdate) - date '2023-03-01' dias, sysdate - trunc(sysdate) fracao from dual
--- columns
DIAS:NUMBER | FRACAO:NUMBER
--- rows
8 | 0.4375

=== case a text compared with a DATE column converts through the session's format
select id from t.r where data_saida = '09/03/2023' order by id
--- rows
1

=== case a DATE with a time part compares as Oracle compares it
select id from t.r where trunc(data_saida) = '09/03/2023' or data_saida > '09/03/2023' order by id
--- rows
1
2
3

=== case a text stored into a DATE column converts through the session's format
select data_saida from t.r where id = 3
--- columns
DATA_SAIDA:DATE
--- rows
2023-03-10 00:00:00

=== case TO_DATE with a format, and the RR century rule
select to_date('09/03/2023 14:05:07', 'DD/MM/YYYY HH24:MI:SS'), to_date('09/03/23', 'DD/MM/RR'), to_date('09/03/99', 'DD/MM/RR') from dual
--- rows
2023-03-09 14:05:07 | 2023-03-09 00:00:00 | 1999-03-09 00:00:00

=== case TO_CHAR of a date with a format
select to_char(data_saida, 'DD/MM/YYYY HH24:MI:SS'), to_char(trunc(data_saida), 'DD/MM/RRRR'), to_char(data_saida, 'YYYYMMDD') from t.r where id = 2
--- rows
'09/03/2023 10:30:00' | '09/03/2023' | '20230309'

=== case TO_CHAR of a date without format and a date in || use the session's format
select to_char(data_saida), 'saída: ' || data_saida from t.r where id = 2
--- rows
'09/03/2023' | 'saída: 09/03/2023'

=== case computed date columns keep the DATE type
select trunc(data_saida) + 3 d1, nvl(data_saida, sysdate) d2, decode(id, 4, sysdate, data_saida) d3 from t.r where id = 4
--- columns
D1:DATE | D2:DATE | D3:DATE
--- rows
NULL | 2023-03-09 10:30:00 | 2023-03-09 10:30:00

=== case TRUNC to the month, ADD_MONTHS, LAST_DAY
select trunc(sysdate, 'MM'), add_months(date '2023-01-31', 1), last_day(date '2024-02-10') from dual
--- rows
2023-03-01 00:00:00 | 2023-02-28 00:00:00 | 2024-02-29 00:00:00

=== case a date stored into a text column converts through the session's format
select s from t.r where id = 2
--- before
update t.r set s = data_saida + 1 where id = 2
/
--- rows
'10/03/2023'

=== case dates order as Oracle orders them, NULL first when descending
select id from t.r order by data_saida desc
--- rows
4
3
2
1

=== case date plus date is refused
select sysdate + sysdate from dual
--- error
ORA-00975: date + date not allowed @ 1:8

=== case a date in multiplication is refused
select sysdate * 2 from dual
--- error
ORA-00932: inconsistent datatypes: expected NUMBER got DATE @ 1:8

=== case a date compared with a number is refused
select id from t.r where data_saida = 5
--- error
ORA-00932 @ 1:26

=== case a text that is no date in this format
select id from t.r where data_saida = '2023-03-09'
--- error
ORA-01

=== case ALTER SESSION changes the format of the implicit conversions
select 'em ' || data_saida from t.r where id = 1
--- before
ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'
/
--- rows
'em 09-MAR-23'

=== case the host's NLS procedure sets DD/MM/YYYY again
select 'em ' || data_saida from t.r where id = 1
--- before
BEGIN ZELTA.SET_NLS_PARAMETERS; END;
/
--- rows
'em 09/03/2023'
