-- The Oracle dialect's run-time on PostgreSQL: the functions that translated SQL calls where
-- PostgreSQL's own expressions do not give Oracle's result. A second copy of the embedded
-- run-time's logic (runtime/*.cpp), tested by the same case tables. Plain SQL and PL/pgSQL, so
-- a database owner installs it without superuser and nothing is loaded into the server; every
-- statement is CREATE OR REPLACE, so running the script again updates an installation.
--
-- Types: NUMBER is numeric, DATE is timestamp (to the second), text is text. Results are
-- NULL where Oracle's are, and never '' (the empty text is NULL in Oracle).
--
-- Session state lives in custom settings, read with missing_ok:
--   zelta_ora.nls_date_format     the model of the implicit DATE <-> text conversions
--   zelta_ora.nls_date_template   ... compiled for to_char (set together with it)
--   zelta_ora.nls_date_elements   ... compiled for TO_DATE (set together with it)
--   zelta_ora.nls_numeric_characters  decimal character then group separator
--   zelta_ora.clock               a fixed SYSDATE (tests), as 'YYYY-MM-DD HH24:MI:SS'
--
-- Inlining: the per-row functions are LANGUAGE sql single expressions, not STRICT, without
-- SET clauses, so the planner inlines them; their format models are compiled by IMMUTABLE
-- functions, which the planner folds once when the model is a constant. A raise helper takes
-- the caller's inputs, so the planner cannot fold it in a CASE branch that is not taken.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_namespace WHERE nspname = 'zelta_ora') THEN
        CREATE SCHEMA zelta_ora;
    END IF;
END $$;
-- Every role calls them, a desk's role after SET ROLE too (functions are PUBLIC's to execute).
GRANT USAGE ON SCHEMA zelta_ora TO PUBLIC;

-- Raises `message`; returns `model`'s type.
CREATE OR REPLACE FUNCTION zelta_ora.fail(message text, model anyelement) RETURNS anyelement
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;

-- The same for a function of two inputs: both are passed, so that a constant one alone does
-- not make the call foldable.
CREATE OR REPLACE FUNCTION zelta_ora.fail(message text, model anyelement, other numeric)
RETURNS anyelement LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = message;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Session settings

CREATE OR REPLACE FUNCTION zelta_ora.decimal_char() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(left(nullif(current_setting('zelta_ora.nls_numeric_characters', true), ''), 1),
                '.') $$;

CREATE OR REPLACE FUNCTION zelta_ora.group_char() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(substr(nullif(current_setting('zelta_ora.nls_numeric_characters', true), ''),
                       2, 1), ',') $$;

-- SYSDATE: the statement's start to the second, or the pinned clock.
CREATE OR REPLACE FUNCTION zelta_ora.ora_sysdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(nullif(current_setting('zelta_ora.clock', true), '')::timestamp,
                date_trunc('second', statement_timestamp()::timestamp)) $$;

-- ---------------------------------------------------------------------------------------------
-- NUMBER

-- A NUMBER as the embedded run-time keeps it: whole numbers of up to 18 digits exactly,
-- anything else to the 15 significant digits of a double (the cast from float8 writes 15).
CREATE OR REPLACE FUNCTION zelta_ora.num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n = trunc(n) AND abs(n) <= 999999999999999999 THEN n
            WHEN abs(n)::float8 * 10::float8 ^ min_scale(n) < 1e15 THEN n
            ELSE n::float8::numeric END $$;

-- A computed NUMBER: past Oracle's range is ORA-01426, below it zero.
CREATE OR REPLACE FUNCTION zelta_ora.checked(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n IS NULL THEN NULL
            WHEN abs(n) < 1e-130 THEN 0
            WHEN abs(n) < 1e126 THEN n
            ELSE zelta_ora.fail('ORA-01426: numeric overflow', n) END $$;

-- A result the embedded run-time computes in doubles, to its 15 digits.
CREATE OR REPLACE FUNCTION zelta_ora.from_double(x float8) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN x IS NULL THEN NULL
            WHEN abs(x) < 1e-130 THEN 0::numeric
            WHEN abs(x) < 1e126 THEN x::numeric
            ELSE zelta_ora.fail('ORA-01426: numeric overflow', x::numeric) END $$;

-- Text beyond 64 characters: d.dddE+xx.
CREATE OR REPLACE FUNCTION zelta_ora.scientific_text(n numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m numeric := zelta_ora.num(n);
    plain text := trim_scale(abs(m))::text;
    digits text := trim(trailing '0' from ltrim(replace(plain, '.', ''), '0'));
    e int;
    fixed text;
BEGIN
    IF m = 0 THEN
        RETURN '0';
    END IF;
    fixed := regexp_replace(trim_scale(m)::text, '^(-?)0\.', '\1.');
    IF length(fixed) <= 64 THEN
        RETURN translate(fixed, '.', zelta_ora.decimal_char());
    END IF;
    e := CASE WHEN abs(m) >= 1 THEN length(split_part(plain, '.', 1)) - 1
              ELSE -(length(split_part(plain, '.', 2))
                     - length(ltrim(split_part(plain, '.', 2), '0')) + 1) END;
    RETURN CASE WHEN m < 0 THEN '-' ELSE '' END || left(digits, 1)
        || CASE WHEN length(digits) > 1 THEN zelta_ora.decimal_char() || substr(digits, 2)
                ELSE '' END
        || 'E' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 2, '0');
END $$;

-- Oracle's text of a number: no trailing zeros, no zero before the point ('.5', '-.25').
CREATE OR REPLACE FUNCTION zelta_ora.ora_num_to_text(n numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN abs(n) < 1e62 AND (abs(n) >= 1e-45 OR n = 0)
            THEN translate(regexp_replace(trim_scale(zelta_ora.num(n))::text, '^(-?)0\.', '\1.'),
                           '.', zelta_ora.decimal_char())
            ELSE zelta_ora.scientific_text(n) END $$;

-- TO_NUMBER without a format: blanks around, a sign, digits with one decimal character of
-- the session, an exponent.
CREATE OR REPLACE FUNCTION zelta_ora.parse_number(t text) RETURNS numeric
LANGUAGE plpgsql STABLE STRICT PARALLEL SAFE AS $$
DECLARE
    dc text := zelta_ora.decimal_char();
    p text := CASE WHEN dc ~ '[[:alnum:]]' THEN dc ELSE '\' || dc END;
BEGIN
    IF t = '' THEN
        RETURN NULL;
    END IF;
    IF t !~ ('^ *[+-]?([0-9]+' || p || '?[0-9]*|' || p || '[0-9]+)([eE][+-]?[0-9]+)? *$') THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
    END IF;
    RETURN replace(t, dc, '.')::numeric;
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_text_to_num(t text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN t ~ '^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)? *$'
                 AND zelta_ora.decimal_char() = '.' THEN t::numeric
            ELSE zelta_ora.parse_number(t) END $$;

-- A TO_CHAR number model compiled: sign kind (F floating, S leading S, s trailing S, M MI,
-- B PR; T for TM), fill mode (1/0), decimal element ('-' none, '.', 'D'), then the integer
-- elements ('9', '0', ',', 'G'), ':' and the fraction digits. NULL for NULL or ''.
CREATE OR REPLACE FUNCTION zelta_ora.number_model(model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    u text := upper(model);
    len int := length(model);
    i int := 1;
    c text;
    sign_kind text := 'F';
    sign_seen boolean := false;
    fill text := '0';
    dec text := '-';
    int_part text := '';
    frac_part text := '';
    digit_seen boolean := false;
    rest text;
    step int;
    fast text := '';
BEGIN
    IF model IS NULL OR model = '' THEN
        RETURN NULL;
    END IF;
    IF len > 63 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
    END IF;
    IF substr(u, 1, 2) = 'FM' THEN
        fill := '1';
        i := 3;
    END IF;
    IF substr(u, i, 2) = 'TM' THEN
        rest := substr(model, i + 2);
        IF rest = '' OR rest = '9' THEN
            RETURN 'T';
        END IF;
        IF upper(rest) = 'E' THEN
            RAISE EXCEPTION USING MESSAGE =
                'Elemento de formato numérico não suportado no PostgreSQL: TME';
        END IF;
        RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
    END IF;
    IF substr(u, i, 1) = 'S' THEN
        sign_kind := 'S';
        sign_seen := true;
        i := i + 1;
    END IF;
    WHILE i <= len LOOP
        c := substr(u, i, 1);
        IF c IN ('9', '0') THEN
            digit_seen := true;
            IF dec <> '-' THEN
                frac_part := frac_part || c;
            ELSE
                int_part := int_part || c;
            END IF;
            i := i + 1;
        ELSIF c IN (',', 'G') THEN
            IF dec <> '-' OR int_part = '' THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
            END IF;
            int_part := int_part || c;
            i := i + 1;
        ELSIF c IN ('.', 'D') THEN
            IF dec <> '-' THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
            END IF;
            dec := c;
            i := i + 1;
        ELSIF c = 'S' OR substr(u, i, 2) IN ('MI', 'PR') THEN
            step := CASE WHEN c = 'S' THEN 1 ELSE 2 END;
            IF sign_seen OR i + step - 1 <> len THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
            END IF;
            sign_kind := CASE WHEN c = 'S' THEN 's' WHEN c = 'M' THEN 'M' ELSE 'B' END;
            sign_seen := true;
            i := i + step;
        ELSIF substr(u, i, 4) = 'EEEE' THEN
            RAISE EXCEPTION USING MESSAGE =
                'Elemento de formato numérico não suportado no PostgreSQL: EEEE';
        ELSIF substr(u, i, 2) = 'RN' THEN
            RAISE EXCEPTION USING MESSAGE =
                'Elemento de formato numérico não suportado no PostgreSQL: RN';
        ELSIF c IN ('$', 'B', 'C', 'L', 'U', 'V', 'X') THEN
            RAISE EXCEPTION USING MESSAGE =
                'Elemento de formato numérico não suportado no PostgreSQL: '
                || substr(model, i, 1);
        ELSE
            RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
        END IF;
    END LOOP;
    IF NOT digit_seen THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
    END IF;
    -- PostgreSQL's to_char gives Oracle's text for the plain models (digits, separators, a
    -- floating sign) as long as the number is not zero and fits: then it is used as is.
    IF sign_kind = 'F' AND int_part ~ '[09]'
       AND NOT ((int_part ~ 'G' OR dec = 'D') AND (int_part ~ ',' OR dec = '.')) THEN
        fast := CASE WHEN fill = '1' THEN 'FM' ELSE '' END || replace(int_part, 'G', ',')
                || CASE WHEN dec = '-' THEN '' ELSE '.' END || frac_part;
    END IF;
    RETURN sign_kind || fill || dec || int_part || ':' || frac_part || '|' || fast || '|'
        || length(translate(int_part, ',G', '')) || '|' || length(frac_part) || '|'
        || CASE WHEN int_part ~ 'G' OR dec = 'D' THEN '1' ELSE '0' END;
END $$;

-- TO_CHAR(n, model) through a compiled model. Laid out at full width first: [lead slot]
-- [integer][decimal][fraction][trail slot]; the floating sign lands just left of the first
-- digit shown; FM trims afterwards.
CREATE OR REPLACE FUNCTION zelta_ora.format_number(n numeric, model text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    sign_kind text;
    fill boolean;
    dec text;
    int_pat text;
    frac_pat text;
    int_len int;
    frac_digits int;
    v numeric;
    slots int;
    int_text text;
    int_digits int;
    frac_text text;
    lead boolean;
    width int;
    negative boolean;
    first_zero int;
    last_frac_zero int;
    buf text[] := '{}';
    nbuf int := 0;
    power int := 0;
    any_shown boolean := false;
    e text;
    shown boolean;
    fraction_start int;
    first int;
    mark text;
    b int;
    f int;
    k int;
BEGIN
    IF n IS NULL OR model IS NULL THEN
        RETURN NULL;
    END IF;
    model := split_part(model, '|', 1);
    sign_kind := substr(model, 1, 1);
    IF sign_kind = 'T' THEN
        RETURN zelta_ora.ora_num_to_text(n);
    END IF;
    fill := substr(model, 2, 1) = '1';
    dec := substr(model, 3, 1);
    int_pat := split_part(substr(model, 4), ':', 1);
    frac_pat := split_part(substr(model, 4), ':', 2);
    int_len := length(int_pat);
    frac_digits := length(frac_pat);
    v := round(zelta_ora.num(n), frac_digits);
    slots := length(translate(int_pat, ',G', ''));
    int_text := trunc(abs(v))::text;
    int_digits := CASE WHEN int_text = '0' THEN 0 ELSE length(int_text) END;
    lead := sign_kind NOT IN ('s', 'M');
    width := int_len + CASE WHEN dec <> '-' THEN 1 ELSE 0 END + frac_digits
             + CASE WHEN lead THEN 1 ELSE 0 END + CASE WHEN sign_kind IN ('s', 'M', 'B') THEN 1
                                                       ELSE 0 END;
    IF int_digits > slots THEN
        RETURN repeat('#', width);
    END IF;
    negative := v < 0;
    first_zero := position('0' IN int_pat);
    first_zero := CASE WHEN first_zero = 0 THEN int_len + 1 ELSE first_zero END;
    last_frac_zero := length(frac_pat) - position('0' IN reverse(frac_pat)) + 1;
    last_frac_zero := CASE WHEN position('0' IN frac_pat) = 0 THEN 0 ELSE last_frac_zero END;
    IF lead THEN
        nbuf := 1;
        buf[1] := ' ';
    END IF;
    -- Integer part, right to left: a digit slot shows a digit of the value or a required
    -- zero; a separator shows when the digit slot left of it shows.
    FOR i IN REVERSE int_len..1 LOOP
        e := substr(int_pat, i, 1);
        IF e IN ('9', '0') THEN
            shown := power < int_digits OR i >= first_zero;
            buf[nbuf + i] := CASE WHEN NOT shown THEN ' '
                                  WHEN power < int_digits
                                      THEN substr(int_text, int_digits - power, 1)
                                  ELSE '0' END;
            any_shown := any_shown OR shown;
            power := power + 1;
        ELSE
            buf[nbuf + i] := CASE WHEN e = 'G' THEN zelta_ora.group_char() ELSE ',' END;
        END IF;
    END LOOP;
    FOR i IN 1..int_len LOOP
        e := substr(int_pat, i, 1);
        IF e IN ('9', '0') THEN
            EXIT WHEN buf[nbuf + i] <> ' ';
        ELSE
            buf[nbuf + i] := ' ';
        END IF;
    END LOOP;
    nbuf := nbuf + int_len;
    IF dec <> '-' THEN
        nbuf := nbuf + 1;
        buf[nbuf] := CASE WHEN dec = 'D' THEN zelta_ora.decimal_char() ELSE '.' END;
    END IF;
    fraction_start := nbuf;
    IF frac_digits > 0 THEN
        frac_text := split_part(abs(v)::text, '.', 2);
        FOR i IN 1..frac_digits LOOP
            nbuf := nbuf + 1;
            buf[nbuf] := coalesce(nullif(substr(frac_text, i, 1), ''), '0');
        END LOOP;
    END IF;
    IF fill THEN
        -- Trailing zeros under 9s go; under 0s they stay.
        WHILE nbuf - fraction_start > last_frac_zero AND buf[nbuf] = '0' LOOP
            nbuf := nbuf - 1;
        END LOOP;
    END IF;
    -- Zero shows a zero integer digit: ' 0.00' for 0 in 9.99.
    IF NOT any_shown AND v = 0 AND slots > 0 THEN
        FOR i IN REVERSE int_len..1 LOOP
            IF substr(int_pat, i, 1) IN ('9', '0') THEN
                buf[(CASE WHEN lead THEN 1 ELSE 0 END) + i] := '0';
                EXIT;
            END IF;
        END LOOP;
    END IF;
    IF lead THEN
        first := 1;
        WHILE first <= nbuf AND buf[first] = ' ' LOOP
            first := first + 1;
        END LOOP;
        mark := CASE WHEN sign_kind = 'S' THEN CASE WHEN negative THEN '-' ELSE '+' END
                     WHEN negative THEN CASE WHEN sign_kind = 'B' THEN '<' ELSE '-' END
                     ELSE ' ' END;
        buf[first - 1] := mark;
    END IF;
    IF sign_kind IN ('s', 'M', 'B') THEN
        nbuf := nbuf + 1;
        buf[nbuf] := CASE sign_kind WHEN 's' THEN CASE WHEN negative THEN '-' ELSE '+' END
                                    WHEN 'M' THEN CASE WHEN negative THEN '-' ELSE ' ' END
                                    ELSE CASE WHEN negative THEN '>' ELSE ' ' END END;
    END IF;
    b := 1;
    f := nbuf;
    IF fill THEN
        WHILE b <= f AND buf[b] = ' ' LOOP
            b := b + 1;
        END LOOP;
        IF f >= b AND buf[f] = ' ' THEN
            f := f - 1;
        END IF;
    END IF;
    k := f - b + 1;
    IF k <= 0 THEN
        RETURN NULL;
    END IF;
    RETURN array_to_string(buf[b:f], '');
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_char_num(n numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT zelta_ora.ora_num_to_text(n) $$;

-- Through to_char where the compiled model allows it (its second field), else the full
-- layout.
CREATE OR REPLACE FUNCTION zelta_ora.format_number_fast(n numeric, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN split_part(model, '|', 2) <> ''
                 AND round(zelta_ora.num(n), split_part(model, '|', 4)::int) <> 0
                 AND abs(round(zelta_ora.num(n), split_part(model, '|', 4)::int))
                     < 10::numeric ^ split_part(model, '|', 3)::int
            THEN CASE WHEN split_part(model, '|', 5) = '1'
                      THEN translate(to_char(zelta_ora.num(n), split_part(model, '|', 2)), ',.',
                                     zelta_ora.group_char() || zelta_ora.decimal_char())
                      ELSE to_char(zelta_ora.num(n), split_part(model, '|', 2)) END
            ELSE zelta_ora.format_number(n, model) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_char_num(n numeric, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT zelta_ora.format_number_fast(n, zelta_ora.number_model(model)) $$;

-- A whole-number argument truncated and kept within +-limit; NULL stays NULL (greatest and
-- least would skip it).
CREATE OR REPLACE FUNCTION zelta_ora.clamped(n numeric, limit_ int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n > limit_ THEN limit_ WHEN n < -limit_ THEN -limit_ ELSE trunc(n) END::int $$;

-- ROUND and TRUNC on decimal digits (half away from zero); the places truncated to whole.
CREATE OR REPLACE FUNCTION zelta_ora.ora_round_num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT round(zelta_ora.num(n)) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_round_num(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT trim_scale(round(zelta_ora.num(n), zelta_ora.clamped(places, 100))) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_trunc_num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT trunc(zelta_ora.num(n)) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_trunc_num(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT trim_scale(trunc(zelta_ora.num(n), zelta_ora.clamped(places, 100))) $$;

-- Exact sums, differences and products; Oracle's range checked.
CREATE OR REPLACE FUNCTION zelta_ora.ora_add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zelta_ora.checked(a + b) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zelta_ora.checked(a - b) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_mul(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zelta_ora.checked(a * b) $$;

-- Division as the embedded run-time divides: an exact whole quotient stays exact; any other
-- is the double quotient of the operands' doubles, to 15 digits. The range is checked on the
-- operands, so that the quotient is computed once per row.
CREATE OR REPLACE FUNCTION zelta_ora.ora_div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN a IS NULL THEN NULL
            WHEN b = 0 THEN zelta_ora.fail('ORA-01476: divisor is equal to zero', a, b)
            WHEN abs(a) >= 1e126 * abs(b) THEN zelta_ora.fail('ORA-01426: numeric overflow', a, b)
            WHEN abs(a) < 1e-130 * abs(b) THEN 0
            WHEN mod(a, b) = 0 THEN div(a, b)
            ELSE (a::float8 / b::float8)::numeric END $$;

-- MOD keeps the dividend's sign; MOD(m, 0) is m.
CREATE OR REPLACE FUNCTION zelta_ora.ora_mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN b = 0 THEN a ELSE trim_scale(mod(a, b)) END $$;

-- ora_arith(ops, a, b, ...): folded left to right; ops[i] joins operand i+1. A NULL operand
-- makes the rest NULL before any later division is tried.
CREATE OR REPLACE FUNCTION zelta_ora.ora_arith(ops text, VARIADIC operands numeric[])
RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    r numeric;
    x numeric;
    n int := coalesce(array_length(operands, 1), 0);
BEGIN
    IF ops IS NULL OR n < 2 OR length(ops) <> n - 1 THEN
        RAISE EXCEPTION USING MESSAGE = 'ora_arith: one operator per operand after the first';
    END IF;
    r := operands[1];
    IF r IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 2..n LOOP
        x := operands[i];
        IF x IS NULL THEN
            RETURN NULL;
        END IF;
        CASE substr(ops, i - 1, 1)
            WHEN '+' THEN r := zelta_ora.ora_add(r, x);
            WHEN '-' THEN r := zelta_ora.ora_sub(r, x);
            WHEN '*' THEN r := zelta_ora.ora_mul(r, x);
            WHEN '/' THEN r := zelta_ora.ora_div(r, x);
            ELSE RAISE EXCEPTION USING MESSAGE = 'ora_arith: unknown operator';
        END CASE;
    END LOOP;
    RETURN r;
END $$;

-- AVG: the exact sum divided as ora_div divides. (SUM is PostgreSQL's own: exact.)
CREATE OR REPLACE FUNCTION zelta_ora.avg_step(state numeric[], x numeric) RETURNS numeric[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT ARRAY[state[1] + x, state[2] + 1] $$;

CREATE OR REPLACE FUNCTION zelta_ora.avg_unstep(state numeric[], x numeric) RETURNS numeric[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT ARRAY[state[1] - x, state[2] - 1] $$;

CREATE OR REPLACE FUNCTION zelta_ora.avg_combine(a numeric[], b numeric[]) RETURNS numeric[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
SELECT ARRAY[a[1] + b[1], a[2] + b[2]] $$;

CREATE OR REPLACE FUNCTION zelta_ora.avg_final(state numeric[]) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN state[2] > 0 THEN zelta_ora.ora_div(state[1], state[2]) END $$;

CREATE OR REPLACE AGGREGATE zelta_ora.ora_avg(numeric) (
    SFUNC = zelta_ora.avg_step, STYPE = numeric[], INITCOND = '{0,0}',
    FINALFUNC = zelta_ora.avg_final, COMBINEFUNC = zelta_ora.avg_combine,
    MSFUNC = zelta_ora.avg_step, MINVFUNC = zelta_ora.avg_unstep, MSTYPE = numeric[],
    MINITCOND = '{0,0}', MFINALFUNC = zelta_ora.avg_final, PARALLEL = SAFE);

-- ---------------------------------------------------------------------------------------------
-- DATE formats

-- A date format model compiled into a flat array, five entries per element: kind, letter
-- case (U, C, L), fill mode (1/0), quoted (1/0), literal text. Entry 1 is why TO_DATE refuses
-- the model ('' when it does not). ORA-01821 for text that is no date format model.
CREATE OR REPLACE FUNCTION zelta_ora.date_elements(model text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    keywords CONSTANT text[] := ARRAY['A.M.', 'P.M.', 'AM', 'PM', 'CC', 'DAY', 'DDD', 'DD',
        'DY', 'D', 'HH24', 'HH12', 'HH', 'IYYY', 'IW', 'J', 'MI', 'MM', 'MONTH', 'MON', 'Q',
        'RRRR', 'RR', 'SSSSS', 'SS', 'WW', 'W', 'YYYY', 'YYY', 'YY', 'Y'];
    u text := upper(model);
    len int := length(model);
    i int := 1;
    c text;
    close_at int;
    fm boolean := false;
    exact boolean := false;
    found text;
    kind text;
    spelled text;
    letter_case text;
    out text[] := ARRAY[''];
    n int := 1;
    slot text;
    slots text[] := '{}';
    kinds text[] := '{}';
    hour24 boolean := false;
    meridian boolean := false;
    problem text := '';
    simple boolean;
    pattern text := '';
    fields text[] := '{}';
BEGIN
    IF model IS NULL OR model = '' THEN
        RETURN NULL;
    END IF;
    WHILE i <= len LOOP
        c := substr(model, i, 1);
        IF c = '"' THEN
            close_at := position('"' IN substr(model, i + 1));
            IF close_at = 0 THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized';
            END IF;
            out := out || ARRAY['LIT', 'U', fm::int::text, '1', substr(model, i + 1, close_at - 1)];
            n := n + 5;
            i := i + close_at + 1;
            CONTINUE;
        END IF;
        IF c IN ('-', '/', ',', '.', ';', ':', ' ') AND substr(u, i, 4) NOT IN ('A.M.', 'P.M.') THEN
            IF n > 1 AND out[n - 4] = 'LIT' AND out[n - 1] = '0' THEN
                out[n] := out[n] || c;
            ELSE
                out := out || ARRAY['LIT', 'U', fm::int::text, '0', c];
                n := n + 5;
            END IF;
            i := i + 1;
            CONTINUE;
        END IF;
        IF substr(u, i, 2) = 'FM' THEN
            fm := NOT fm;
            i := i + 2;
            CONTINUE;
        END IF;
        IF substr(u, i, 2) = 'FX' THEN
            exact := true;
            i := i + 2;
            CONTINUE;
        END IF;
        found := NULL;
        FOREACH kind IN ARRAY keywords LOOP
            IF substr(u, i, length(kind)) = kind THEN
                found := kind;
                EXIT;
            END IF;
        END LOOP;
        IF found IS NULL THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01821: date format not recognized';
        END IF;
        spelled := substr(model, i, length(found));
        letter_case := CASE WHEN substr(spelled, 1, 1) COLLATE "C" BETWEEN 'a' AND 'z' THEN 'L'
                            WHEN length(spelled) > 1 AND substr(spelled, 2, 1) COLLATE "C" BETWEEN 'a' AND 'z'
                                THEN 'C'
                            ELSE 'U' END;
        kind := CASE found WHEN 'P.M.' THEN 'A.M.' WHEN 'PM' THEN 'AM' WHEN 'HH' THEN 'HH12'
                           ELSE found END;
        out := out || ARRAY[kind, letter_case, fm::int::text, '0', ''];
        n := n + 5;
        i := i + length(found);
    END LOOP;
    -- Why TO_DATE cannot use the model.
    FOR e IN 0..(n - 1) / 5 - 1 LOOP
        kind := out[2 + e * 5];
        CONTINUE WHEN kind = 'LIT';
        IF kind IN ('Q', 'WW', 'W', 'CC', 'IW', 'IYYY') THEN
            problem := 'ORA-01820: format code cannot appear in date input format';
            EXIT;
        END IF;
        slot := CASE WHEN kind IN ('YYYY', 'YYY', 'YY', 'Y', 'RRRR', 'RR') THEN 'year'
                     WHEN kind IN ('MM', 'MON', 'MONTH') THEN 'month'
                     WHEN kind IN ('HH24', 'HH12') THEN 'hour'
                     WHEN kind = 'SSSSS' THEN 'SS'
                     WHEN kind IN ('DY', 'DAY', 'D') THEN 'weekday'
                     ELSE kind END;
        IF slot = ANY (slots) THEN
            problem := CASE WHEN kind = ANY (kinds) THEN 'ORA-01810: format code appears twice'
                            WHEN slot = 'year' THEN 'ORA-01812: year may only be specified once'
                            WHEN slot = 'month' THEN 'ORA-01816: month may only be specified once'
                            WHEN slot = 'hour' THEN 'ORA-01813: hour may only be specified once'
                            WHEN slot = 'weekday'
                                THEN 'ORA-01817: day of week may only be specified once'
                            ELSE 'ORA-01810: format code appears twice' END;
            EXIT;
        END IF;
        slots := slots || slot;
        kinds := kinds || kind;
        hour24 := hour24 OR kind = 'HH24';
        meridian := meridian OR kind IN ('AM', 'A.M.');
    END LOOP;
    IF problem = '' AND hour24 AND meridian THEN
        problem := 'ORA-01818: ''HH24'' precludes use of meridian indicator';
    END IF;
    -- A model of DD, MM, YYYY, HH24, MI, SS and punctuation also gets a pattern of its text
    -- written in full: such a text reads the same under every matching rule above.
    simple := NOT exact AND problem = '' AND 'DD' = ANY (kinds) AND 'MM' = ANY (kinds)
              AND 'YYYY' = ANY (kinds);
    IF simple THEN
        FOR e IN 0..(n - 1) / 5 - 1 LOOP
            kind := out[2 + e * 5];
            IF kind = 'LIT' AND out[5 + e * 5] = '0' THEN
                pattern := pattern || regexp_replace(out[6 + e * 5], '(.)', '\\\1', 'g');
            ELSIF kind IN ('DD', 'MM', 'HH24', 'MI', 'SS') THEN
                pattern := pattern || '([0-9]{2})';
                fields := fields || kind;
            ELSIF kind = 'YYYY' THEN
                pattern := pattern || '([0-9]{4})';
                fields := fields || kind;
            ELSE
                simple := false;
            END IF;
        END LOOP;
    END IF;
    out[1] := CASE WHEN exact THEN 'X' ELSE ' ' END || problem || chr(31)
        || CASE WHEN simple THEN '^ *' || pattern || ' *$' || chr(31) || array_to_string(fields, ',')
                ELSE '' END;
    RETURN out;
END $$;

-- The same model as a to_char template. Its first character is ' ' when to_char gives
-- Oracle's text alone, 'P' when markers remain: chr(1) for SSSSS (Oracle pads it to five
-- digits), chr(2)/chr(3) for a capitalised AM / A.M. (to_char knows no "Am").
CREATE OR REPLACE FUNCTION zelta_ora.date_template(model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    els text[] := zelta_ora.date_elements(model);
    t text := '';
    tag text := ' ';
    kind text;
    lc text;
    fm text;
    piece text;
    previous_keyword boolean := false;
BEGIN
    IF els IS NULL THEN
        RETURN NULL;
    END IF;
    FOR e IN 0..(array_length(els, 1) - 1) / 5 - 1 LOOP
        kind := els[2 + e * 5];
        lc := els[3 + e * 5];
        fm := CASE WHEN els[4 + e * 5] = '1' THEN 'FM' ELSE '' END;
        IF kind = 'LIT' THEN
            t := t || '"' || replace(replace(els[6 + e * 5], '\', '\\'), '"', '\"') || '"';
            previous_keyword := false;
            CONTINUE;
        END IF;
        piece := CASE
            WHEN kind IN ('MON', 'MONTH', 'DY', 'DAY') THEN
                CASE lc WHEN 'U' THEN kind WHEN 'L' THEN lower(kind)
                        ELSE left(kind, 1) || lower(substr(kind, 2)) END
            WHEN kind IN ('AM', 'A.M.') THEN
                CASE lc WHEN 'U' THEN kind WHEN 'L' THEN lower(kind)
                        ELSE '"' || CASE WHEN kind = 'AM' THEN chr(2) ELSE chr(3) END || '"' END
            WHEN kind = 'RRRR' THEN 'YYYY'
            WHEN kind = 'RR' THEN 'YY'
            WHEN kind = 'SSSSS' AND fm = '' THEN '"' || chr(1) || '"'
            ELSE kind END;
        IF piece LIKE '"%' THEN
            tag := 'P';
            t := t || piece;
            previous_keyword := false;
            CONTINUE;
        END IF;
        -- An empty literal keeps neighbours apart (D then DD is not DDD).
        t := t || CASE WHEN previous_keyword THEN '""' ELSE '' END || fm || piece;
        previous_keyword := true;
    END LOOP;
    RETURN tag || t;
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.format_date_markers(d timestamp, template text)
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT nullif(replace(replace(replace(to_char(d, substr(template, 2)),
    chr(1), lpad((extract(hour FROM d) * 3600 + extract(minute FROM d) * 60
                  + trunc(extract(second FROM d)))::text, 5, '0')),
    chr(2), CASE WHEN extract(hour FROM d) < 12 THEN 'Am' ELSE 'Pm' END),
    chr(3), CASE WHEN extract(hour FROM d) < 12 THEN 'A.m.' ELSE 'P.m.' END), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.format_date(d timestamp, template text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN left(template, 1) = ' ' THEN nullif(to_char(d, substr(template, 2)), '')
            ELSE zelta_ora.format_date_markers(d, template) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.session_date_template() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(nullif(current_setting('zelta_ora.nls_date_template', true), ''),
                zelta_ora.date_template('DD-MON-RR')) $$;

CREATE OR REPLACE FUNCTION zelta_ora.session_date_elements() RETURNS text[]
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(nullif(current_setting('zelta_ora.nls_date_elements', true), '')::text[],
                zelta_ora.date_elements('DD-MON-RR')) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_date_to_text(d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT zelta_ora.format_date(d, zelta_ora.session_date_template()) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_char_date(d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT zelta_ora.ora_date_to_text(d) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_char_date(d timestamp, model text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT zelta_ora.format_date(d, zelta_ora.date_template(model)) $$;

-- TO_DATE through compiled elements. Without FX: blanks skipped, any run of punctuation
-- stands for the model's, YY and RR take a written four-digit year, MM takes a month name,
-- the text may stop before trailing time elements. Missing parts default to the first day
-- of SYSDATE's month at midnight.
CREATE OR REPLACE FUNCTION zelta_ora.parse_date(t text, els text[]) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    month_names CONSTANT text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE',
        'JULY', 'AUGUST', 'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER', 'JAN', 'FEB', 'MAR',
        'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
    day_names CONSTANT text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY',
        'FRIDAY', 'SATURDAY', 'SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'];
    meridians CONSTANT text[] := ARRAY['A.M.', 'P.M.', 'AM', 'PM'];
    exact boolean := left(els[1], 1) = 'X';
    count int := (array_length(els, 1) - 1) / 5;
    u text := upper(t);
    len int := length(t);
    pos int := 1;
    kind text;
    fm boolean;
    lit text;
    today timestamp;
    year int := -1;
    month int := -1;
    day int := -1;
    hour int := -1;
    minute int := -1;
    second int := -1;
    second_of_day int := -1;
    day_of_year int := -1;
    julian bigint := -1;
    meridian int := -1;
    hour12 boolean := false;
    v int;
    digits int;
    max_digits int;
    only_time boolean;
    found int;
    names text[];
    r_century int;
    r_current int;
    d date;
    last int;
BEGIN
    IF t IS NULL OR t = '' OR els IS NULL THEN
        RETURN NULL;
    END IF;
    IF split_part(els[1], chr(31), 1) <> left(els[1], 1) THEN
        RAISE EXCEPTION USING MESSAGE = substr(split_part(els[1], chr(31), 1), 2);
    END IF;
    FOR e IN 0..count - 1 LOOP
        kind := els[2 + e * 5];
        fm := els[4 + e * 5] = '1';
        lit := els[6 + e * 5];
        IF NOT exact THEN
            WHILE pos <= len AND substr(t, pos, 1) = ' ' LOOP
                pos := pos + 1;
            END LOOP;
        END IF;
        IF pos > len THEN
            -- The text may stop before trailing time elements, not before date ones.
            only_time := true;
            FOR k IN e..count - 1 LOOP
                IF els[2 + k * 5] NOT IN ('HH24', 'HH12', 'MI', 'SS', 'SSSSS', 'AM', 'A.M.', 'LIT')
                THEN
                    only_time := false;
                END IF;
            END LOOP;
            EXIT WHEN only_time;
            IF kind <> 'LIT' THEN
                RAISE EXCEPTION USING MESSAGE =
                    'ORA-01840: input value not long enough for date format';
            END IF;
        END IF;
        IF kind = 'LIT' THEN
            IF exact OR els[5 + e * 5] = '1' THEN
                FOR k IN 1..length(lit) LOOP
                    IF pos > len OR upper(substr(t, pos, 1)) <> upper(substr(lit, k, 1)) THEN
                        RAISE EXCEPTION USING MESSAGE =
                            'ORA-01861: literal does not match format string';
                    END IF;
                    pos := pos + 1;
                END LOOP;
            ELSE
                WHILE pos <= len AND substr(t, pos, 1) !~ '[[:alnum:]]'
                      AND ascii(substr(t, pos, 1)) < 128 LOOP
                    pos := pos + 1;
                END LOOP;
            END IF;
            CONTINUE;
        END IF;
        -- Names: full names before abbreviations.
        IF kind IN ('MON', 'MONTH', 'DY', 'DAY', 'AM', 'A.M.')
           OR (kind = 'MM' AND NOT exact AND pos <= len AND substr(t, pos, 1) !~ '[0-9]'
               AND (substr(t, pos, 1) ~ '[[:alnum:]]' OR ascii(substr(t, pos, 1)) >= 128)) THEN
            names := CASE WHEN kind IN ('MON', 'MONTH', 'MM') THEN month_names
                          WHEN kind IN ('DY', 'DAY') THEN day_names ELSE meridians END;
            found := 0;
            FOR k IN 1..array_length(names, 1) LOOP
                IF substr(u, pos, length(names[k])) = names[k] THEN
                    found := k;
                    pos := pos + length(names[k]);
                    EXIT;
                END IF;
            END LOOP;
            IF found = 0 THEN
                RAISE EXCEPTION USING MESSAGE = CASE
                    WHEN kind IN ('DY', 'DAY') THEN 'ORA-01846: not a valid day of the week'
                    WHEN kind IN ('AM', 'A.M.') THEN 'ORA-01855: AM/A.M. or PM/P.M. required'
                    ELSE 'ORA-01843: not a valid month' END;
            END IF;
            IF kind IN ('MON', 'MONTH', 'MM') THEN
                month := (found - 1) % 12 + 1;
            ELSIF kind IN ('AM', 'A.M.') THEN
                meridian := (found - 1) % 2;
            END IF;
            CONTINUE;
        END IF;
        -- Numbers. YY and RR take four digits when no number follows.
        max_digits := CASE kind
            WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YYY' THEN 3 WHEN 'Y' THEN 1
            WHEN 'D' THEN 1 WHEN 'DDD' THEN 3 WHEN 'SSSSS' THEN 5 WHEN 'J' THEN 7
            WHEN 'YY' THEN 2 WHEN 'RR' THEN 2 ELSE 2 END;
        IF kind IN ('YY', 'RR') AND NOT exact AND NOT (e + 1 < count
            AND els[2 + (e + 1) * 5] NOT IN ('LIT', 'MON', 'MONTH', 'AM', 'A.M.', 'DY', 'DAY'))
        THEN
            max_digits := 4;
        END IF;
        v := 0;
        digits := 0;
        WHILE digits < max_digits AND pos <= len AND substr(t, pos, 1) COLLATE "C" BETWEEN '0' AND '9' LOOP
            v := v * 10 + ascii(substr(t, pos, 1)) - 48;
            pos := pos + 1;
            digits := digits + 1;
        END LOOP;
        IF digits = 0 THEN
            RAISE EXCEPTION USING MESSAGE =
                'ORA-01858: a non-numeric character was found where a numeric was expected';
        END IF;
        IF exact AND NOT fm AND digits < max_digits AND kind <> 'J' THEN
            RAISE EXCEPTION USING MESSAGE =
                'ORA-01862: the numeric value does not match the length of the format item';
        END IF;
        IF kind IN ('YYY', 'YY', 'Y', 'RR', 'RRRR') AND today IS NULL THEN
            today := zelta_ora.ora_sysdate();
        END IF;
        CASE kind
            WHEN 'DD' THEN
                day := v;
                IF day < 1 OR day > 31 THEN
                    RAISE EXCEPTION USING MESSAGE =
                        'ORA-01847: day of month must be between 1 and last day of month';
                END IF;
            WHEN 'MM' THEN
                month := v;
                IF month < 1 OR month > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month';
                END IF;
            WHEN 'YYYY' THEN
                year := v;
            WHEN 'YYY' THEN
                year := extract(year FROM today)::int / 1000 * 1000 + v;
            WHEN 'YY' THEN
                year := CASE WHEN digits > 2 THEN v ELSE extract(year FROM today)::int / 100 * 100 + v END;
            WHEN 'Y' THEN
                year := extract(year FROM today)::int / 10 * 10 + v;
            WHEN 'RR', 'RRRR' THEN
                IF digits > 2 THEN
                    year := v;
                ELSE
                    -- RR: the century that keeps the year nearest to the current one.
                    r_century := extract(year FROM today)::int / 100 * 100;
                    r_current := extract(year FROM today)::int % 100;
                    year := CASE WHEN v < 50 THEN CASE WHEN r_current < 50 THEN r_century + v
                                                       ELSE r_century + 100 + v END
                                 ELSE CASE WHEN r_current < 50 THEN r_century - 100 + v
                                           ELSE r_century + v END END;
                END IF;
            WHEN 'HH24' THEN
                hour := v;
                IF hour > 23 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01850: hour must be between 0 and 23';
                END IF;
            WHEN 'HH12' THEN
                hour := v;
                hour12 := true;
                IF hour < 1 OR hour > 12 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01849: hour must be between 1 and 12';
                END IF;
            WHEN 'MI' THEN
                minute := v;
                IF minute > 59 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01851: minutes must be between 0 and 59';
                END IF;
            WHEN 'SS' THEN
                second := v;
                IF second > 59 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01852: seconds must be between 0 and 59';
                END IF;
            WHEN 'SSSSS' THEN
                second_of_day := v;
                IF v > 86399 THEN
                    RAISE EXCEPTION USING MESSAGE =
                        'ORA-01853: seconds in day must be between 0 and 86399';
                END IF;
            WHEN 'D' THEN
                IF v < 1 OR v > 7 THEN
                    RAISE EXCEPTION USING MESSAGE = 'ORA-01846: not a valid day of the week';
                END IF;
            WHEN 'DDD' THEN
                day_of_year := v;
            WHEN 'J' THEN
                IF v < 1 OR v > 5373484 THEN
                    RAISE EXCEPTION USING MESSAGE =
                        'ORA-01854: julian date must be between 1 and 5373484';
                END IF;
                julian := v;
        END CASE;
    END LOOP;
    IF NOT exact THEN
        WHILE pos <= len AND substr(t, pos, 1) = ' ' LOOP
            pos := pos + 1;
        END LOOP;
    END IF;
    IF pos <= len THEN
        RAISE EXCEPTION USING MESSAGE =
            'ORA-01830: date format picture ends before converting entire input string';
    END IF;
    IF julian >= 0 THEN
        d := to_date(julian::text, 'J');
        IF extract(year FROM d) < 1 OR extract(year FROM d) > 9999 THEN
            RAISE EXCEPTION USING MESSAGE =
                'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
        END IF;
    ELSE
        IF year < 0 OR month < 0 THEN
            today := coalesce(today, zelta_ora.ora_sysdate());
        END IF;
        year := CASE WHEN year >= 0 THEN year ELSE extract(year FROM today)::int END;
        IF year < 1 OR year > 9999 THEN
            RAISE EXCEPTION USING MESSAGE =
                'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
        END IF;
        IF day_of_year >= 0 THEN
            last := extract(doy FROM make_date(year, 12, 31))::int;
            IF day_of_year < 1 OR day_of_year > last THEN
                RAISE EXCEPTION USING MESSAGE =
                    'ORA-01848: day of year must be between 1 and 365 (366 for leap year)';
            END IF;
            d := make_date(year, 1, 1) + (day_of_year - 1);
        ELSE
            month := CASE WHEN month >= 0 THEN month ELSE extract(month FROM today)::int END;
            day := CASE WHEN day >= 0 THEN day ELSE 1 END;
            last := extract(day FROM make_date(year, month, 1) + interval '1 month - 1 day')::int;
            IF day > last THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01839: date not valid for month specified';
            END IF;
            d := make_date(year, month, day);
        END IF;
    END IF;
    IF second_of_day >= 0 THEN
        hour := CASE WHEN hour >= 0 THEN hour ELSE second_of_day / 3600 END;
        minute := CASE WHEN minute >= 0 THEN minute ELSE second_of_day / 60 % 60 END;
        second := CASE WHEN second >= 0 THEN second ELSE second_of_day % 60 END;
    END IF;
    IF hour >= 0 AND hour12 THEN
        hour := hour % 12 + CASE WHEN meridian = 1 THEN 12 ELSE 0 END;
    END IF;
    RETURN d + make_interval(hours => greatest(hour, 0), mins => greatest(minute, 0),
                             secs => greatest(second, 0));
END $$;

-- TO_DATE of a text written in full under a model of DD, MM, YYYY, HH24, MI, SS and
-- punctuation (date_elements' pattern): read directly when its parts are valid, else NULL and
-- parse_date decides, with its errors.
CREATE OR REPLACE FUNCTION zelta_ora.parse_written_date(t text, els text[]) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    pattern text := split_part(els[1], chr(31), 2);
    parts text[];
    names text[];
    v int;
    year int := -1;
    month int := -1;
    day int := -1;
    hour int := 0;
    minute int := 0;
    second int := 0;
BEGIN
    IF pattern = '' OR t IS NULL THEN
        RETURN NULL;
    END IF;
    parts := regexp_match(t, pattern);
    IF parts IS NULL THEN
        RETURN NULL;
    END IF;
    names := string_to_array(split_part(els[1], chr(31), 3), ',');
    FOR k IN 1..array_length(parts, 1) LOOP
        v := parts[k]::int;
        CASE names[k]
            WHEN 'DD' THEN day := v;
            WHEN 'MM' THEN month := v;
            WHEN 'YYYY' THEN year := v;
            WHEN 'HH24' THEN hour := v;
            WHEN 'MI' THEN minute := v;
            ELSE second := v;
        END CASE;
    END LOOP;
    IF year >= 1 AND month BETWEEN 1 AND 12 AND day >= 1 AND hour <= 23 AND minute <= 59
       AND second <= 59
       AND day <= extract(day FROM make_date(year, month, 1) + interval '1 month - 1 day') THEN
        RETURN make_timestamp(year, month, day, hour, minute, second);
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_date(t text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(zelta_ora.parse_written_date(t, zelta_ora.session_date_elements()),
                zelta_ora.parse_date(t, zelta_ora.session_date_elements())) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_to_date(t text, model text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT CASE WHEN model = '' THEN NULL
            ELSE coalesce(zelta_ora.parse_written_date(t, zelta_ora.date_elements(model)),
                          zelta_ora.parse_date(t, zelta_ora.date_elements(model))) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_text_to_date(t text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(zelta_ora.parse_written_date(t, zelta_ora.session_date_elements()),
                zelta_ora.parse_date(t, zelta_ora.session_date_elements())) $$;

-- ---------------------------------------------------------------------------------------------
-- DATE functions

CREATE OR REPLACE FUNCTION zelta_ora.trunc_unit_error(model text, d timestamp) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    -- A date format element that is no unit is a bad precision; anything else is no format.
    PERFORM zelta_ora.date_elements(model);
    RAISE EXCEPTION USING MESSAGE = 'ORA-01899: bad precision specifier';
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_trunc_date(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT date_trunc('day', d) $$;

-- Weeks of DAY start on Sunday (territory AMERICA); WW and W on the weekday of the year's
-- and the month's first day.
CREATE OR REPLACE FUNCTION zelta_ora.ora_trunc_date(d timestamp, model text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE
    WHEN d IS NULL OR model IS NULL THEN NULL
    WHEN upper(model) IN ('DD', 'DDD', 'J') THEN date_trunc('day', d)
    WHEN upper(model) IN ('MM', 'MON', 'MONTH', 'RM') THEN date_trunc('month', d)
    WHEN upper(model) IN ('YYYY', 'SYYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y')
        THEN date_trunc('year', d)
    WHEN upper(model) = 'Q' THEN date_trunc('quarter', d)
    WHEN upper(model) IN ('HH', 'HH12', 'HH24') THEN date_trunc('hour', d)
    WHEN upper(model) = 'MI' THEN date_trunc('minute', d)
    WHEN upper(model) IN ('DAY', 'DY', 'D')
        THEN date_trunc('day', d) - extract(dow FROM d)::int * interval '1 day'
    WHEN upper(model) = 'IW' THEN date_trunc('week', d)
    WHEN upper(model) = 'WW'
        THEN date_trunc('day', d) - (extract(doy FROM d)::int - 1) % 7 * interval '1 day'
    WHEN upper(model) = 'W'
        THEN date_trunc('day', d) - (extract(day FROM d)::int - 1) % 7 * interval '1 day'
    WHEN upper(model) IN ('CC', 'SCC') THEN date_trunc('century', d)
    WHEN upper(model) IN ('IYYY', 'IYY', 'IY', 'I')
        THEN date_trunc('week', make_date(extract(isoyear FROM d)::int, 1, 4)::timestamp)
    ELSE zelta_ora.trunc_unit_error(model, d) END $$;

-- The last day of a month goes to the last day of the other month; months truncated.
CREATE OR REPLACE FUNCTION zelta_ora.ora_add_months(d timestamp, months numeric)
RETURNS timestamp LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE
    WHEN extract(year FROM d) * 12 + extract(month FROM d) - 1 + trunc(months) < 12
         OR extract(year FROM d) * 12 + extract(month FROM d) - 1 + trunc(months) >= 120000
        THEN zelta_ora.fail(
            'ORA-01841: (full) year must be between -4713 and +9999, and not be 0', d, months)
    WHEN date_trunc('day', d) = date_trunc('month', d) + interval '1 month - 1 day'
        THEN date_trunc('month', d) + make_interval(months => trunc(months)::int + 1)
             - interval '1 day' + (d - date_trunc('day', d))
    ELSE d + make_interval(months => trunc(months)::int) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_last_day(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT date_trunc('month', d) + interval '1 month - 1 day' + (d - date_trunc('day', d)) $$;

-- Whole months when the days match or both are month ends; otherwise the days count as
-- 31ths of a month, in doubles as the embedded run-time counts them.
CREATE OR REPLACE FUNCTION zelta_ora.ora_months_between(a timestamp, b timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE
    WHEN extract(day FROM a) = extract(day FROM b)
         OR (date_trunc('day', a) = date_trunc('month', a) + interval '1 month - 1 day'
             AND date_trunc('day', b) = date_trunc('month', b) + interval '1 month - 1 day')
        THEN (extract(year FROM a) - extract(year FROM b)) * 12
             + extract(month FROM a) - extract(month FROM b)
    ELSE zelta_ora.from_double(
        ((extract(year FROM a) - extract(year FROM b)) * 12
         + extract(month FROM a) - extract(month FROM b))::float8
        + ((extract(day FROM a) - extract(day FROM b))::float8
           + (extract(epoch FROM a - date_trunc('day', a))
              - extract(epoch FROM b - date_trunc('day', b)))::float8 / 86400.0) / 31.0) END $$;

-- ---------------------------------------------------------------------------------------------
-- Text: positions and lengths in characters; '' is NULL.

CREATE OR REPLACE FUNCTION zelta_ora.ora_concat(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(coalesce(a, '') || coalesce(b, ''), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_concat(VARIADIC parts text[]) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(array_to_string(parts, ''), '') $$;

-- Oracle's LIKE: no default escape character.
CREATE OR REPLACE FUNCTION zelta_ora.ora_like(v text, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(v, '') LIKE nullif(pattern, '') ESCAPE '' $$;

-- The pattern, checked: the escape character must be followed by '%', '_' or itself.
CREATE OR REPLACE FUNCTION zelta_ora.like_pattern(pattern text, escape text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    i int := 1;
    c text;
BEGIN
    IF length(escape) <> 1 THEN
        RAISE EXCEPTION USING MESSAGE =
            'ORA-01425: escape character must be character string of length 1';
    END IF;
    WHILE i <= length(pattern) LOOP
        IF substr(pattern, i, 1) = escape THEN
            c := substr(pattern, i + 1, 1);
            IF c NOT IN ('%', '_') AND c <> escape OR c = '' THEN
                RAISE EXCEPTION USING MESSAGE =
                    'ORA-01424: missing or illegal character following the escape character';
            END IF;
            i := i + 2;
        ELSE
            i := i + 1;
        END IF;
    END LOOP;
    RETURN pattern;
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_like(v text, pattern text, escape text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(v, '') LIKE zelta_ora.like_pattern(nullif(pattern, ''), escape) ESCAPE escape $$;

-- Every letter, accented ones too, whatever the database's collation.
CREATE OR REPLACE FUNCTION zelta_ora.ora_upper(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(upper(t COLLATE "und-x-icu"), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_lower(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(lower(t COLLATE "und-x-icu"), '') $$;

-- A position or length argument: truncated, kept within what a text can hold.
CREATE OR REPLACE FUNCTION zelta_ora.whole(n numeric) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n > 1000000000 THEN 1000000000 WHEN n < -1000000000 THEN -1000000000
            ELSE trunc(n) END::int $$;

-- Position 0 is 1, a negative one counts from the end.
CREATE OR REPLACE FUNCTION zelta_ora.substr_start(len int, pos int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN pos = 0 THEN 1 WHEN pos < 0 THEN len + pos + 1 ELSE pos END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_substr(t text, pos numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN zelta_ora.substr_start(length(t), zelta_ora.whole(pos))
                 BETWEEN 1 AND length(t)
            THEN substr(t, zelta_ora.substr_start(length(t), zelta_ora.whole(pos))) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_substr(t text, pos numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN zelta_ora.substr_start(length(t), zelta_ora.whole(pos))
                 BETWEEN 1 AND length(t) AND zelta_ora.whole(len) >= 1
            THEN substr(t, zelta_ora.substr_start(length(t), zelta_ora.whole(pos)),
                        zelta_ora.whole(len)) END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_length(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(length(t), 0)::numeric $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_instr(t text, s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT strpos(nullif(t, ''), nullif(s, ''))::numeric $$;

-- From a position (negative: backwards from the end), the occurrence-th match; occurrences
-- may overlap.
CREATE OR REPLACE FUNCTION zelta_ora.ora_instr(t text, s text, pos numeric, occurrence numeric)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p int;
    occ int;
    len int := length(t);
    found int := 0;
    at int := 0;
    from_char int;
    rel int;
BEGIN
    IF t IS NULL OR s IS NULL OR pos IS NULL OR occurrence IS NULL OR t = '' OR s = '' THEN
        RETURN NULL;
    END IF;
    p := zelta_ora.whole(pos);
    occ := zelta_ora.whole(occurrence);
    IF occ < 1 THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01428: argument ''%s'' is out of range', occ);
    END IF;
    IF p = 0 THEN
        RETURN 0;
    END IF;
    IF p > 0 THEN
        IF p > len THEN
            RETURN 0;
        END IF;
        from_char := p;
        WHILE found < occ LOOP
            rel := strpos(substr(t, from_char), s);
            IF rel = 0 THEN
                RETURN 0;
            END IF;
            at := from_char + rel - 1;
            found := found + 1;
            from_char := at + 1;
        END LOOP;
        RETURN at;
    END IF;
    from_char := len + p + 1;
    IF from_char < 1 THEN
        RETURN 0;
    END IF;
    at := from_char;
    WHILE found < occ LOOP
        WHILE at >= 1 AND substr(t, at, length(s)) <> s LOOP
            at := at - 1;
        END LOOP;
        IF at < 1 THEN
            RETURN 0;
        END IF;
        found := found + 1;
        IF found < occ THEN
            at := at - 1;
        END IF;
    END LOOP;
    RETURN at;
END $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_instr(t text, s text, pos numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zelta_ora.ora_instr(t, s, pos, 1) $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_trim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(btrim(t, ' '), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_ltrim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(ltrim(t, ' '), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_ltrim(t text, chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(ltrim(t, nullif(chars, '')), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_rtrim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(rtrim(t, ' '), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_rtrim(t text, chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(rtrim(t, nullif(chars, '')), '') $$;

-- Up to PL/SQL's 32767 characters; a longer text is cut to the length wanted.
CREATE OR REPLACE FUNCTION zelta_ora.ora_lpad(t text, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(lpad(nullif(t, ''), greatest(zelta_ora.clamped(len, 32767), 0)), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_lpad(t text, len numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(lpad(nullif(t, ''), greatest(zelta_ora.clamped(len, 32767), 0), nullif(fill, '')),
              '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_rpad(t text, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(rpad(nullif(t, ''), greatest(zelta_ora.clamped(len, 32767), 0)), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_rpad(t text, len numeric, fill text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(rpad(nullif(t, ''), greatest(zelta_ora.clamped(len, 32767), 0), nullif(fill, '')),
              '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_replace(t text, a text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(replace(t, coalesce(a, ''), ''), '') $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_replace(t text, a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT nullif(replace(t, coalesce(a, ''), coalesce(b, '')), '') $$;

-- ---------------------------------------------------------------------------------------------
-- The session

-- The translator's own run-time checks. VOLATILE, so the planner never raises it while
-- simplifying a branch that is not taken.
CREATE OR REPLACE FUNCTION zelta_ora.ora_raise(message text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = coalesce(nullif(message, ''), 'erro levantado sem mensagem');
END $$;

-- ALTER SESSION SET NLS_DATE_FORMAT / NLS_NUMERIC_CHARACTERS; a refused value keeps the old.
CREATE OR REPLACE FUNCTION zelta_ora.ora_alter_session(name text, value text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v text := coalesce(value, '');
BEGIN
    IF upper(name) = 'NLS_DATE_FORMAT' THEN
        PERFORM set_config('zelta_ora.nls_date_elements',
                           coalesce(zelta_ora.date_elements(v), ARRAY[' '])::text, false),
                set_config('zelta_ora.nls_date_template',
                           coalesce(zelta_ora.date_template(v), ' '), false),
                set_config('zelta_ora.nls_date_format', v, false);
    ELSIF upper(name) = 'NLS_NUMERIC_CHARACTERS' THEN
        IF length(v) <> 2 OR substr(v, 1, 1) = substr(v, 2, 1)
           OR v ~ '[0-9+<>-]' OR v ~ '[^\x01-\x7f]' THEN
            RAISE EXCEPTION USING MESSAGE =
                'ORA-12705: Cannot access NLS data files or invalid environment specified';
        END IF;
        PERFORM set_config('zelta_ora.nls_numeric_characters', v, false);
    ELSE
        RAISE EXCEPTION USING MESSAGE = 'ORA-02248: invalid option for ALTER SESSION';
    END IF;
    RETURN NULL;
END $$;

-- SET ROLE role IDENTIFIED BY password: PostgreSQL's SET ROLE of the role, lower case as
-- unquoted names are stored. The password is not used: a login role is a member of the role.
CREATE OR REPLACE FUNCTION zelta_ora.ora_set_role(role text, password text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    EXECUTE format('SET ROLE %I', lower(role));
    RETURN NULL;
END $$;

-- NEXTVAL's value passes through (PostgreSQL's nextval took it and keeps it for currval);
-- CURRVAL is PostgreSQL's, with Oracle's error before the session's first NEXTVAL.
CREATE OR REPLACE FUNCTION zelta_ora.ora_nextval(sequence text, value numeric) RETURNS numeric
LANGUAGE sql VOLATILE AS $$
SELECT value $$;

CREATE OR REPLACE FUNCTION zelta_ora.ora_currval(sequence text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    RETURN currval(lower(sequence)::regclass);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
    RAISE EXCEPTION USING MESSAGE = 'ORA-08002: sequence '
        || regexp_replace(sequence, '^.*\.', '') || '.CURRVAL is not yet defined in this session';
END $$;
