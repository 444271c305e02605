-- Doubles of the host objects the case files call, with the answers the embedded test
-- database's doubles give: functions named by the dialect's rule (S.F is s.f, S.P.F is
-- s."p$f"), the working company kept in a setting of the session.
CREATE SCHEMA IF NOT EXISTS zelta;
CREATE SCHEMA IF NOT EXISTS zelta_pcp;
CREATE SCHEMA IF NOT EXISTS zelta_fis;

-- The role the library's log-in sets, here also the role the cases log in as.
DO $$ BEGIN CREATE ROLE zelta_user LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$;
GRANT USAGE, CREATE ON SCHEMA zelta, zelta_pcp, zelta_fis TO zelta_user;
DO $$ BEGIN EXECUTE format('GRANT CREATE ON DATABASE %I TO zelta_user', current_database()); END $$;

CREATE FUNCTION zelta.permissao_empresa(codigo numeric) RETURNS numeric
LANGUAGE sql AS $$ SELECT CASE WHEN codigo IN (1, 2, 100) THEN 1 ELSE 0 END $$;

CREATE FUNCTION zelta_pcp."pkg_parametros$formata_cod_rastreabilidade"(empresa numeric,
    sif text, dia timestamp) RETURNS text
LANGUAGE sql AS $$
SELECT coalesce(zelta_ora.ora_num_to_text(empresa), '') || '.' || coalesce(sif, '') || '.' ||
       coalesce(to_char(dia, 'DDMMYYYY'), '-') $$;

CREATE FUNCTION zelta."pkg_zelta$get_empresa"() RETURNS numeric
LANGUAGE sql AS $$
SELECT coalesce(nullif(current_setting('zelta.empresa', true), ''), '1')::numeric $$;

CREATE FUNCTION zelta."pkg_zelta$set_empresa"(codigo numeric) RETURNS void
LANGUAGE plpgsql AS $$ BEGIN PERFORM set_config('zelta.empresa', codigo::text, false); END $$;

CREATE FUNCTION zelta.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN PERFORM zelta_ora.ora_alter_session('NLS_DATE_FORMAT', 'DD/MM/YYYY'); END $$;

CREATE FUNCTION zelta."pkg_erro$mensagem_erro"(codigo text) RETURNS text
LANGUAGE sql AS $$ SELECT 'Mensagem: ' || codigo $$;

CREATE FUNCTION zelta_fis."pkg_inconsistencia_contabil$grava_inconsistencia"() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO zelta_fis.inconsistencia_contabilizacao (codigo_empresa, especie, descricao_erro)
    VALUES (1, 'NF', 'Conta sem contrapartida');
END $$;

CREATE FUNCTION zelta_fis."pkg_inconsistencia_contabil$zera_inconsistencia"() RETURNS void
LANGUAGE plpgsql AS $$ BEGIN END $$;
