/*
 * Streams a table of the SQLite game database to a callback, row by row, as cells that convert on
 * demand. One shared connection is opened by the first read and reused until it is closed or the
 * path changes. A cell holds no value, only the statement and a column index, so it reads
 * whichever row the statement stands on and is usable only during the callback.
 */
#include "framework/TableReader.h"

#include <sqlite3.h>

#include <limits>
#include <memory>

#include "engine/core/FileUtil.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "plugin/json/JArray.h"

namespace Kestrune::Framework {
namespace fs = std::filesystem;
using Engine::Format;
namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

struct State {
  fs::path path;  // empty: the default lookup
  std::unique_ptr<sqlite3, DatabaseCloser> db;
};

State& state() {
  static State s;
  return s;
}

void logError(const std::string& text) { Engine::Log::Error("[TableReader] " + text); }

sqlite3* database() {
  State& s = state();
  if (s.db) return s.db.get();
  const fs::path path = TableReader::DatabasePath();
  sqlite3* raw = nullptr;
  // Read-only: a missing file must stay an error, never become a new empty database.
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite can return a handle even when opening fails, so it is owned before the check and closed
  // on either path. The shared state takes it only on success, so a later read tries again.
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (rc != SQLITE_OK) {
    logError(Format("Can not open the game data {0}: {1}", path.string(),
                    raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    return nullptr;
  }
  s.db = std::move(db);
  return s.db.get();
}

std::string quotedIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // An inner quote is doubled, so a"b becomes "a""b" and can not end the identifier early.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// ---- [TableCell] ----

int32_t TableCell::Int() const {
  // Read as 64 bits so the check sees the whole value: 3000000000 is logged and gives 0 instead of
  // wrapping to a negative number.
  const sqlite3_int64 value = sqlite3_column_int64(statement_, index_);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    logError(Format("{0}.{1} holds {2}, outside the int range; read as 0", table_, column_, int64_t(value)));
    return 0;
  }
  return static_cast<int32_t>(value);
}

double TableCell::Double() const { return sqlite3_column_double(statement_, index_); }

bool TableCell::Bool() const {
  // The stored type is tested first because SQLite converts on read: the text "1" would otherwise
  // pass as 1.
  return sqlite3_column_type(statement_, index_) == SQLITE_INTEGER && sqlite3_column_int64(statement_, index_) == 1;
}

std::string TableCell::Text() const {
  // Fetched before the byte count, since this call may convert the value and the count must
  // describe the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index_));
  if (!text) return {};
  return std::string(text, size_t(sqlite3_column_bytes(statement_, index_)));
}

std::vector<int32_t> TableCell::IntArray() const {
  const std::string text = Text();
  // NULL and empty text mean no values and are not logged, unlike text that fails to parse.
  if (text.empty()) return {};
  const Plugin::Json::JArrayPtr array = Plugin::Json::JArray::OptParse(text, nullptr);
  if (!array) {
    logError(Format("{0}.{1} is not a JSON array: {2}", table_, column_, text));
    return {};
  }
  std::vector<int32_t> values;
  values.reserve(size_t(array->Count()));
  for (const auto& item : *array) values.push_back(item->OptInt(0));
  return values;
}

// ---- [TableReader] ----

namespace TableReader {

void SetDatabasePath(fs::path path) {
  State& s = state();
  // database() looks at the path only when no connection is open, so the old one has to go for the
  // new path to count.
  s.db.reset();
  s.path = std::move(path);
}

fs::path DatabasePath() {
  if (!state().path.empty()) return state().path;
  fs::path installed = Engine::Paths::Asset("Data/GameData.db");
#ifdef KESTRUNE_GAME_DATA_DB
  if (!Engine::FileUtil::Exists(installed)) return KESTRUNE_GAME_DATA_DB;
#endif
  return installed;
}

void Close() { state().db.reset(); }

namespace detail {

bool ReadRows(std::string_view table, std::span<const std::string> columns,
              const std::function<void(std::span<const TableCell>)>& onRow) {
  if (table.empty()) {
    logError("A record type names no table");
    return false;
  }
  sqlite3* db = database();
  if (!db) {
    logError(Format("No game data, table {0} is empty", table));
    return false;
  }
  // The table name comes from the record type, never from outside; quoting keeps it one identifier anyway.
  const std::string sql = "SELECT * FROM " + quotedIdentifier(table);
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
  if (prepared != SQLITE_OK) {
    logError(Format("Can not read table {0}: {1}", table, sqlite3_errmsg(db)));
    return false;
  }

  std::vector<TableCell> cells;
  cells.reserve(columns.size());
  const int count = sqlite3_column_count(raw);
  for (const std::string& column : columns) {
    // Names match exactly, case included. For columns Id, SceneName and a table stored as
    // SceneName, Id, the indexes are 1 and 0.
    int index = -1;
    for (int i = 0; i < count && index < 0; ++i)
      if (column == sqlite3_column_name(raw, i)) index = i;
    if (index < 0) logError(Format("Table {0} has no column {1}; the field keeps its default", table, column));
    // A missing column still gets a cell, with index -1, so cell i keeps belonging to requested
    // column i.
    cells.emplace_back(raw, index, table, column);
  }

  for (;;) {
    const int step = sqlite3_step(raw);
    if (step == SQLITE_DONE) return true;
    // Earlier rows have already reached the callback by now; the false result is what makes
    // ReadAll drop them.
    if (step != SQLITE_ROW) {
      logError(Format("Can not read table {0}: {1}", table, sqlite3_errmsg(db)));
      return false;
    }
    // The callback must not close the database or change its path, as this statement is still
    // running on the connection.
    onRow(cells);
  }
}

}  // namespace detail
}  // namespace TableReader
}  // namespace Kestrune::Framework
