// The library's shared database routines and the two globals the single-form base class
// writes. Each routine creates its own query on the alias Data_Base, runs one statement and
// frees the query, also on failure; database errors reach the caller as zdb::DatabaseError.
#pragma once

#include "platform/core/DateTime.h"

#include <QString>
#include <QVariant>

// Component name of the single form shown last; cleared when that form is destroyed and when
// the library unloads.
extern QString vNomeFormularioAtivo;
// Set once a single form has been created; false at load.
extern bool vFormularioCriado;

// The company's name, upper-cased in a to z only (accented letters keep their case); "<Todas>"
// for a code <= 0, without asking the database; empty when no company has the code.
QString GetNomeEmpresa(double empresa);

// SELECT coluna FROM tabelas WHERE colunaChave = :1 [AND (condicao)], the key bound as text.
// The first column of the first row as a variant of the column's type; null when no row.
// tabelas, coluna, colunaChave and condicao are SQL fragments of the program, never user text.
QVariant GetValorCampo(const QString &tabelas, const QString &coluna, const QString &colunaChave,
                       const QString &condicao, const QVariant &chave);

// The working company of the database session, a 32-bit integer (0 for none).
QVariant GetEmpresaAtual();

// The database server's current date and time.
zelta::DateTime GetDataServidor();

// The host's session parameters, rows named "*BDE*..." in n_value order, as connection
// parameter text: "NAME=value" lines each ended by CR LF, "*BDE*" removed from the names.
// Deletes the rows it read, so a second call finds none.
QString GetParametrosSessao();

// How GetValorCampo turns a key into the text it binds: numbers with the process's decimal
// separator (integral values without decimals), dates through the short date format.
QString keyToText(const QVariant &chave);

// Module initialisation and finalisation of the shared globals (run at load and unload).
void initializeSharedRoutines();
void finalizeSharedRoutines();
