/*
 * The two engines; Dialect::create maps each to its dialect.
 */
#pragma once

enum class Engine { SQLite, PostgreSQL };
