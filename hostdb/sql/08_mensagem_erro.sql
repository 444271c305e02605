-- User messages for the database errors a user of the suite meets most; codes not listed get
-- the generic message of ZELTA.PKG_ERRO.MENSAGEM_ERRO.
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-00001', 'Este registro já está cadastrado. Verifique os dados informados.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-00054', 'O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-00060', 'Conflito com a operação de outro usuário. Repita a operação.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-00904', 'O sistema tentou usar um campo que não existe no banco de dados. Informe o suporte técnico.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-00942', 'Tabela ou visão não encontrada, ou sem permissão de acesso. Informe o suporte técnico.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01017', 'Usuário ou senha do banco de dados inválidos.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01031', 'Seu usuário não tem permissão para executar esta operação.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01400', 'Um campo obrigatório não foi preenchido.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01403', 'Nenhum registro encontrado.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01476', 'Divisão por zero no cálculo. Verifique os valores informados.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01722', 'Número inválido. Verifique os valores informados.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01843', 'Mês inválido na data informada.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01847', 'Dia inválido na data informada.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01858', 'Data inválida: informe a data no formato DD/MM/AAAA.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01861', 'Data inválida: informe a data no formato DD/MM/AAAA.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-01979', 'Não foi possível habilitar o papel de acesso do sistema. Verifique a configuração da instalação.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-02291', 'Registro relacionado não encontrado. Verifique os códigos informados.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-02292', 'Este registro não pode ser excluído porque é usado por outros registros.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-03113', 'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-03114', 'Sem conexão com o banco de dados. Feche o sistema e entre novamente.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-04068', 'Rotinas do banco de dados foram atualizadas. Repita a operação.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-06550', 'Erro em rotina do banco de dados. Informe o suporte técnico.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-12541', 'Servidor de banco de dados indisponível. Tente novamente em alguns minutos.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ORA-12899', 'Um valor informado é maior que o tamanho permitido para o campo.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ZLT-00001', 'A empresa informada não está liberada para o seu usuário.');
INSERT INTO ZELTA.MENSAGEM_ERRO (CODIGO, MENSAGEM) VALUES ('ZLT-00002', 'Período contábil fechado para a data do documento.');
