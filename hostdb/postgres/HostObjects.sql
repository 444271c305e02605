-- The host objects on PostgreSQL, run after the Oracle DDL scripts (through the dialect) by the
-- role that owns the host schemas: the per-connection tables, the host routines as functions
-- named by the dialect's rule (S.F is s.f, S.P.F is s."p$f"), the role ZELTA_USER and its
-- grants. A second copy of hostdb/objects/*.cpp's logic; the same cases test both.
--
-- A connection's own rows (session parameters, pending inconsistencies) are kept in a shared
-- table under the backend's pid and start time, behind an updatable view that shows the
-- current backend's rows alone, as an Oracle global temporary table would: a superuser sees
-- only their own too, and a new backend that gets a dead one's pid does not get its rows.

-- The current backend's start time. pg_stat_activity shows it to its own role only, and after
-- SET ROLE the current role is another: read as the owner, who made the desks' roles.
CREATE FUNCTION zelta.backend_start() RETURNS timestamptz
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
SELECT backend_start FROM pg_stat_get_activity(pg_backend_pid()) $$;

-- Rows of backends that have ended (a backend whose start the owner cannot see stays).
CREATE FUNCTION zelta.purge_ended_backends() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN -- its own delete
        RETURN NULL;
    END IF;
    EXECUTE format('DELETE FROM %I.%I r WHERE NOT EXISTS (SELECT FROM pg_stat_get_activity(NULL) '
                   'a WHERE a.pid = r.backend_pid AND (a.backend_start = r.backend_start '
                   'OR a.backend_start IS NULL))',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME);
    RETURN NULL;
END $$;

-- Session parameters the host writes for a plug-in ('*BDE*' + key, value, order); the plug-in
-- reads and deletes them (ZELTA.ZELTA_SESSION in the Oracle scripts).
CREATE TABLE zelta.zelta_session_row (
    backend_pid    integer      NOT NULL DEFAULT pg_backend_pid(),
    backend_start  timestamptz  NOT NULL DEFAULT zelta.backend_start(),
    name           varchar(100) COLLATE "C" NOT NULL,
    c_value        varchar(4000) COLLATE "C",
    n_value        numeric
);
CREATE INDEX ix_zelta_session_row_backend ON zelta.zelta_session_row (backend_pid, backend_start);
-- A log-in deletes its '*BDE*' rows first: the moment to drop those of ended backends too.
CREATE TRIGGER purge_ended_backends AFTER DELETE ON zelta.zelta_session_row
FOR EACH STATEMENT EXECUTE FUNCTION zelta.purge_ended_backends();

CREATE VIEW zelta.zelta_session WITH (security_barrier) AS
SELECT name, c_value, n_value FROM zelta.zelta_session_row
WHERE backend_pid = pg_backend_pid() AND backend_start = zelta.backend_start();

-- Accounting inconsistencies the session's online accounting left pending: grava_inconsistencia
-- records them, zera_inconsistencia forgets them.
CREATE TABLE zelta_fis.inconsistencia_pendente_row (
    backend_pid     integer      NOT NULL DEFAULT pg_backend_pid(),
    backend_start   timestamptz  NOT NULL DEFAULT zelta.backend_start(),
    sequencia       bigint       GENERATED ALWAYS AS IDENTITY,
    codigo_empresa  numeric(4),
    data            timestamp(0),
    chave           numeric(12),
    especie         varchar(30) COLLATE "C",
    documento       varchar(30) COLLATE "C",
    descricao_erro  varchar(4000) COLLATE "C"
);
CREATE INDEX ix_inconsistencia_pendente_backend
    ON zelta_fis.inconsistencia_pendente_row (backend_pid, backend_start);
CREATE TRIGGER purge_ended_backends AFTER DELETE ON zelta_fis.inconsistencia_pendente_row
FOR EACH STATEMENT EXECUTE FUNCTION zelta.purge_ended_backends();

CREATE VIEW zelta_fis.inconsistencia_pendente WITH (security_barrier) AS
SELECT sequencia, codigo_empresa, data, chave, especie, documento, descricao_erro
FROM zelta_fis.inconsistencia_pendente_row
WHERE backend_pid = pg_backend_pid() AND backend_start = zelta.backend_start();

-- ---------------------------------------------------------------------------------------------
-- Host routines

-- ZELTA.PERMISSAO_EMPRESA(empresa): 1 when the log-in user (in upper case) may use the company.
CREATE FUNCTION zelta.permissao_empresa(empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
SELECT CASE WHEN EXISTS (SELECT FROM zelta.usuario_empresa
                         WHERE usuario = upper(session_user::text COLLATE "C")
                           AND codigo_empresa = empresa) THEN 1 ELSE 0 END $$;

-- printf's %0<width>d: zero-padded to the width, the sign first; never cut.
CREATE FUNCTION zelta.zero_padded(n bigint, width int) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN n < 0 THEN '-' || lpad((-n)::text, greatest(width - 1, length((-n)::text)), '0')
            ELSE lpad(n::text, greatest(width, length(n::text)), '0') END $$;

-- ZELTA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(empresa, sif, data): 'CCC.SSSS.DDMMYYYY'
-- (hostdb/objects/TraceabilityCode.h); null when any argument is.
CREATE FUNCTION zelta_pcp."pkg_parametros$formata_cod_rastreabilidade"(empresa numeric,
    sif numeric, data timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT zelta.zero_padded(trunc(empresa)::bigint, 3) || '.' || zelta.zero_padded(trunc(sif)::bigint, 4)
       || '.' || to_char(data, 'DDMMYYYY') $$;

-- ZELTA.PKG_ERRO.MENSAGEM_ERRO(texto): the user's message for an error's text
-- (hostdb/objects/ErrorMessages.h): the first host code (ZLT-nnnnn) the message table knows, then
-- the first Oracle code; an unknown application error (ORA-20000..20999) carries its own message;
-- anything else the generic one. Null only for an empty text.
CREATE FUNCTION zelta."pkg_erro$mensagem_erro"(texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    t text COLLATE "C" := texto; -- word boundaries by ASCII letters and digits
    m text[];
    found_message text;
    own text;
BEGIN
    IF t IS NULL OR t = '' THEN
        RETURN NULL;
    END IF;
    FOR m IN SELECT regexp_matches(t, '\yZLT-\d{5}\y', 'g') LOOP
        SELECT mensagem INTO found_message FROM zelta.mensagem_erro WHERE codigo = m[1];
        IF found_message IS NOT NULL THEN
            RETURN found_message;
        END IF;
    END LOOP;
    FOR m IN SELECT regexp_matches(t, '\yORA-(\d{5})\y:?((?:(?!\yORA-\d{5})[^\r\n])*)', 'g') LOOP
        SELECT mensagem INTO found_message FROM zelta.mensagem_erro WHERE codigo = 'ORA-' || m[1];
        IF found_message IS NOT NULL THEN
            RETURN found_message;
        END IF;
        own := regexp_replace(m[2], '^\s+|\s+$', '', 'g');
        IF m[1]::int BETWEEN 20000 AND 20999 AND own <> '' THEN
            RETURN own;
        END IF;
    END LOOP;
    RETURN 'Ocorreu um erro inesperado. Copie as informações técnicas desta mensagem e informe '
           'o suporte técnico.';
END $$;

-- ZELTA.PKG_ZELTA.SET_EMPRESA(empresa) / GET_EMPRESA: the session's working company, null until
-- set. Kept in a setting of the session.
CREATE FUNCTION zelta."pkg_zelta$set_empresa"(empresa numeric) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM set_config('zelta.empresa', coalesce(trim_scale(empresa)::text, ''), false);
END $$;

CREATE FUNCTION zelta."pkg_zelta$get_empresa"() RETURNS numeric
LANGUAGE sql STABLE AS $$
SELECT nullif(current_setting('zelta.empresa', true), '')::numeric $$;

-- ZELTA.SET_NLS_PARAMETERS: dates as DD/MM/YYYY, the decimal comma.
CREATE FUNCTION zelta.set_nls_parameters() RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM zelta_ora.ora_alter_session('NLS_DATE_FORMAT', 'DD/MM/YYYY');
    PERFORM zelta_ora.ora_alter_session('NLS_NUMERIC_CHARACTERS', ',.');
END $$;

-- ZELTA.PKG_SESSAO.GRAVA_PARAMETRO(nome, valor): the session row '*BDE*' || nome, after the
-- session's others.
CREATE FUNCTION zelta."pkg_sessao$grava_parametro"(nome text, valor text) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    IF nome IS NULL OR nome = '' THEN
        RAISE EXCEPTION USING MESSAGE =
            'ORA-20001: ZLT-00003: Informe o nome do parâmetro de sessão.';
    END IF;
    INSERT INTO zelta.zelta_session (name, c_value, n_value)
    SELECT '*BDE*' || nome, nullif(valor, ''), coalesce(max(n_value), 0) + 1
    FROM zelta.zelta_session WHERE substr(name, 1, 5) = '*BDE*';
END $$;

-- ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: records the session's pending
-- inconsistencies (they stay pending); ZERA_INCONSISTENCIA forgets them.
CREATE FUNCTION zelta_fis."pkg_inconsistencia_contabil$grava_inconsistencia"() RETURNS void
LANGUAGE sql VOLATILE AS $$
INSERT INTO zelta_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
SELECT codigo_empresa, data, chave, nullif(especie, ''), nullif(documento, ''),
       nullif(descricao_erro, '')
FROM zelta_fis.inconsistencia_pendente ORDER BY sequencia $$;

CREATE FUNCTION zelta_fis."pkg_inconsistencia_contabil$zera_inconsistencia"() RETURNS void
LANGUAGE sql VOLATILE AS $$
DELETE FROM zelta_fis.inconsistencia_pendente $$;

-- ---------------------------------------------------------------------------------------------
-- The role the library's log-in sets (SET ROLE zelta_user), and what its statements need. It is
-- the server's, shared by its databases: made once, granted again here.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zelta_user') THEN
        CREATE ROLE zelta_user NOLOGIN;
    END IF;
END $$;

GRANT USAGE ON SCHEMA zelta, zelta_fis, zelta_fin, zelta_mat, zelta_ven, zelta_pcp TO zelta_user;
GRANT SELECT, INSERT, UPDATE, DELETE
    ON ALL TABLES IN SCHEMA zelta_fis, zelta_fin, zelta_mat, zelta_ven, zelta_pcp TO zelta_user;
GRANT USAGE, SELECT
    ON ALL SEQUENCES IN SCHEMA zelta, zelta_fis, zelta_fin, zelta_mat, zelta_ven, zelta_pcp
    TO zelta_user;
GRANT SELECT ON zelta.usuario_empresa, zelta.mensagem_erro TO zelta_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON zelta.zelta_session TO zelta_user;
-- Reached through their views only.
REVOKE ALL ON zelta.zelta_session_row, zelta_fis.inconsistencia_pendente_row FROM zelta_user;
