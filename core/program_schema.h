#pragma once

#include "platform/dao/database.h"

#include <QStringList>
#include <vector>

// How a database's schema stands against the one the program makes: the program's schema (the delivered
// resources/schema.sql and the index built from the month key rule: programSchema) with the password's table and the
// record of restores (core/restore_log.h), less
// what the start-up's upgrade adds (a database of an earlier installation may still lack it), and what SQLite makes
// of its own (the AUTOINCREMENT counters, the indexes behind UNIQUE, what ANALYZE keeps). Each table is compared
// column by column and constraint by constraint, each index whole, so a table that keeps the program's name but not
// what its definition does (a UNIQUE ... ON CONFLICT REPLACE that deletes rows, a CHECK that refuses saves) stands
// out.
//
// Every text names the program's own tables, columns and indexes as the program names them; what comes from the
// file (the names of other objects, the definitions found) is shown cut short and without control characters.
struct SchemaComparison {
    QStringList missingColumns;     // "HORAS.Obs_31"
    QStringList foreignObjects;     // "gatilho 'apaga'", "tabela 'sqlite_evil'"
    QStringList changedDefinitions; // "na tabela FUNCS, a coluna Empresa é '…' em vez de 'SMALLINT'"
};

// The program's own tables, besides the password's (dao::kPasswordTable).
inline constexpr const char* kProgramTables[] = {"EMPRESAS", "FUNCS", "HORAS", "Config"};

SchemaComparison compareWithProgramSchema(const std::vector<dao::SchemaObject>& objects);

// What the messages about a file's schema show of it, dao's own.
using dao::kindName;
using dao::shownFromFile;
