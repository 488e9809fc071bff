#pragma once

#include "platform/database/DatabaseError.h"

class QSqlError;

// The error an engine reported, as the program shows it: errors that typed data can cause (a
// number or a text too large for its column, a repeated key) read in Spanish, found by their SQL
// state; any other keeps the engine's text. The engine's text stays in engineMessage().
DatabaseError engineError(const QSqlError &error, const QString &statement = {});
