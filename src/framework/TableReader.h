// Reads whole tables of the shipped game database into records. A record type names its table and maps
// its fields to columns once, in a free function beside it (found by argument-dependent lookup):
//
//   inline void Describe(Framework::TableColumns<LevelData>& table) {
//     table.Name("LevelData");
//     table.Column("Id", &LevelData::Id);
//     table.Column("SceneName", &LevelData::SceneName);
//   }
//
// TableReader::ReadAll<LevelData>() then answers every row, in the order the database returns them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace Kestrune::Framework {

// One column of the row being read, converted the way a record field wants it. NULL reads as 0, 0.0,
// false, "" or an empty array.
class TableCell {
 public:
  // `index` -1: the table has no such column.
  TableCell(sqlite3_stmt* statement, int index, std::string_view table, std::string_view column)
      : statement_(statement), index_(index), table_(table), column_(column) {}

  bool Present() const { return index_ >= 0; }
  int32_t Int() const;       // a value outside the int range reads as 0 (logged)
  double Double() const;
  bool Bool() const;         // true only for the integer 1
  std::string Text() const;
  std::vector<int32_t> IntArray() const;  // JSON text such as "[1001,100]"; any other text: empty (logged)

 private:
  sqlite3_stmt* statement_;
  int index_;
  std::string_view table_;
  std::string_view column_;
};

// A record type's table name and the field each column fills.
template <typename Record>
class TableColumns {
 public:
  void Name(std::string table) { table_ = std::move(table); }
  void Column(std::string name, int32_t Record::*field) {
    add(std::move(name), [field](Record& record, const TableCell& cell) { record.*field = cell.Int(); });
  }
  void Column(std::string name, double Record::*field) {
    add(std::move(name), [field](Record& record, const TableCell& cell) { record.*field = cell.Double(); });
  }
  void Column(std::string name, bool Record::*field) {
    add(std::move(name), [field](Record& record, const TableCell& cell) { record.*field = cell.Bool(); });
  }
  void Column(std::string name, std::string Record::*field) {
    add(std::move(name), [field](Record& record, const TableCell& cell) { record.*field = cell.Text(); });
  }
  void Column(std::string name, std::vector<int32_t> Record::*field) {
    add(std::move(name), [field](Record& record, const TableCell& cell) { record.*field = cell.IntArray(); });
  }

  const std::string& TableName() const { return table_; }
  const std::vector<std::string>& ColumnNames() const { return names_; }
  void Fill(size_t column, Record& record, const TableCell& cell) const { setters_[column](record, cell); }

 private:
  using Setter = std::function<void(Record&, const TableCell&)>;
  void add(std::string name, Setter setter) {
    names_.push_back(std::move(name));
    setters_.push_back(std::move(setter));
  }

  std::string table_;
  std::vector<std::string> names_;
  std::vector<Setter> setters_;
};

namespace TableReader {

// The database file: the one set here, else assets/Data/GameData.db when an installed copy is there, else
// the copy the build generates from assets/Data/*.sql. Setting a path (empty: back to that lookup) closes
// the open database; the next read opens the new one.
void SetDatabasePath(std::filesystem::path path);
std::filesystem::path DatabasePath();
// Opened read-only on the first read and kept open until Close or SetDatabasePath.
void Close();

namespace detail {
// Runs SELECT * on the table and calls onRow for every row with one cell per requested column, in that
// order. A requested column the table lacks is logged once and its cell is not Present. False (logged)
// when the database, the table or a row can not be read.
bool ReadRows(std::string_view table, std::span<const std::string> columns,
              const std::function<void(std::span<const TableCell>)>& onRow);
}  // namespace detail

// Every row of the record's table. A missing or unreadable database or table gives an empty list; a
// missing column leaves that field at the record's default in every row. Each failure is logged.
template <typename Record>
std::vector<Record> ReadAll() {
  TableColumns<Record> table;
  Describe(table);
  std::vector<Record> rows;
  const bool read = detail::ReadRows(table.TableName(), table.ColumnNames(), [&](std::span<const TableCell> cells) {
    Record& record = rows.emplace_back();
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].Present()) table.Fill(i, record, cells[i]);
  });
  if (!read) rows.clear();
  return rows;
}

}  // namespace TableReader
}  // namespace Kestrune::Framework
