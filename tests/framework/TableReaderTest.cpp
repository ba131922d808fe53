/*
 * Checks how rows of an SQLite database become C++ records, for good values, NULLs, unreadable
 * values, missing tables or columns, and files that are no database. Each Describe overload ties a
 * record type to its table and columns, and ReadAll is asked for rows by that type. The fixture
 * tests build what they need in a temporary folder and point the reader at it; the path is shared
 * state that outlives a test, so TearDown resets it. The last test inspects the shipped database
 * instead.
 */
#include "framework/TableReader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace Kestrune::Framework {
namespace {
namespace fs = std::filesystem;

// A record with a field of every column type; the defaults show which fields a read left alone.
struct ToyData {
  // No default equals the zero of its type, so a field left alone (-1, true) can be told from one
  // read as NULL (0, false).
  int32_t Id = -1;
  std::string Name = "unset";
  double Price = -1;
  bool IsHide = true;
  std::vector<int32_t> Cost{-1};
};

void Describe(TableColumns<ToyData>& table) {
  table.Name("ToyData");
  table.Column("Id", &ToyData::Id);
  table.Column("Name", &ToyData::Name);
  table.Column("Price", &ToyData::Price);
  table.Column("IsHide", &ToyData::IsHide);
  table.Column("Cost", &ToyData::Cost);
}

// Serves the table without rows, and the check that a database still reads after another table
// failed.
struct EmptyData {
  int32_t Id = 0;
};
void Describe(TableColumns<EmptyData>& table) {
  table.Name("EmptyData");
  table.Column("Id", &EmptyData::Id);
}

struct MissingData {
  int32_t Id = 0;
};
void Describe(TableColumns<MissingData>& table) {
  table.Name("MissingData");
  table.Column("Id", &MissingData::Id);
}

// The shipped table whose column is an SQL keyword.
struct BankData {
  int32_t Id = 0;
  int32_t Limit = 0;
  int32_t IAPId = 0;
};
void Describe(TableColumns<BankData>& table) {
  table.Name("BankData");
  table.Column("Id", &BankData::Id);
  table.Column("Limit", &BankData::Limit);
  table.Column("IAPId", &BankData::IAPId);
}

class TableReaderTest : public ::testing::Test {
 protected:
  // Runs before temp_ is destroyed, so the reader does not keep a path into a removed folder.
  void TearDown() override { TableReader::SetDatabasePath({}); }

  // Builds a fixture database from SQL and points the reader at it.
  void UseDatabase(const char* sql) {
    const fs::path path = temp_ / "fixture.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The result is asserted only after the message is freed and the handle closed, because
    // ASSERT_EQ returns at once on failure.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The pointer stays null on success; the text is copied here because the next line frees it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
    TableReader::SetDatabasePath(path);
  }

  TempFolder temp_;
};

// The ids come back as 3, 1, 2 and INT32_MIN, in the order of insertion and not sorted. The Unused
// column has no field in the record and is passed over.
TEST_F(TableReaderTest, EveryColumnTypeIsReadInTheDatabaseOrder) {
  UseDatabase(R"(
    CREATE TABLE ToyData (Id INTEGER, Name TEXT, Price REAL, IsHide INTEGER, Cost TEXT, Unused TEXT);
    INSERT INTO ToyData VALUES (3, 'Coin', 6.5, 1, '[1001,100]', 'x');
    INSERT INTO ToyData VALUES (1, 'No|Ad 去广告', 0.99, 0, '[]', 'x');
    INSERT INTO ToyData VALUES (2, NULL, NULL, NULL, NULL, NULL);
    INSERT INTO ToyData VALUES (-2147483648, '', -2.25, 0, ' [ 5 , -6 ] ', 'x');
  )");
  const std::vector<ToyData> rows = TableReader::ReadAll<ToyData>();

  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Id, 3);
  EXPECT_EQ(rows[0].Name, "Coin");
  EXPECT_DOUBLE_EQ(rows[0].Price, 6.5);
  EXPECT_TRUE(rows[0].IsHide);
  EXPECT_EQ(rows[0].Cost, (std::vector<int32_t>{1001, 100}));

  EXPECT_EQ(rows[1].Id, 1);
  EXPECT_EQ(rows[1].Name, "No|Ad 去广告");
  EXPECT_FALSE(rows[1].IsHide);
  EXPECT_TRUE(rows[1].Cost.empty());

  // NULL reads as the zero of the field's type, not as the record's default.
  EXPECT_EQ(rows[2].Name, "");
  EXPECT_EQ(rows[2].Price, 0.0);
  EXPECT_FALSE(rows[2].IsHide);
  EXPECT_TRUE(rows[2].Cost.empty());

  // The lowest int32_t value is still in range, and blanks around the brackets and numbers of the
  // list do not matter.
  EXPECT_EQ(rows[3].Id, INT32_MIN);
  EXPECT_EQ(rows[3].Cost, (std::vector<int32_t>{5, -6}));
}

// SQLite's INTEGER affinity stores '1' as the integer 1, so row 6 is true, while 'true' stays text
// and 1.5 stays a real. Being nonzero is not enough: 2 and -1 read as false.
TEST_F(TableReaderTest, BoolIsTrueOnlyForTheValueOne) {
  UseDatabase(R"(
    CREATE TABLE ToyData (Id INTEGER, IsHide INTEGER);
    INSERT INTO ToyData VALUES (1, 1), (2, 2), (3, 0), (4, -1), (5, NULL), (6, '1'), (7, 'true'), (8, 1.5);
  )");
  const std::vector<std::pair<int32_t, bool>> expected = {{1, true},  {2, false}, {3, false}, {4, false},
                                                          {5, false}, {6, true},  {7, false}, {8, false}};
  Engine::Log::Capture log;  // the fixture lacks some columns
  const std::vector<ToyData> rows = TableReader::ReadAll<ToyData>();
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Id, expected[i].first);
    EXPECT_EQ(rows[i].IsHide, expected[i].second) << "row " << rows[i].Id;
  }
}

// The empty log is what tells an empty table from a missing one, as both give no rows.
TEST_F(TableReaderTest, EmptyTableGivesNoRowsAndNoError) {
  UseDatabase("CREATE TABLE EmptyData (Id INTEGER);");
  Engine::Log::Capture log;
  EXPECT_TRUE(TableReader::ReadAll<EmptyData>().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TableReaderTest, MissingTableIsLoggedAndGivesNoRows) {
  UseDatabase("CREATE TABLE EmptyData (Id INTEGER); INSERT INTO EmptyData VALUES (1);");
  Engine::Log::Capture log;
  EXPECT_TRUE(TableReader::ReadAll<MissingData>().empty());
  EXPECT_TRUE(log.Contains("[TableReader] Can not read table MissingData"));
  EXPECT_EQ(TableReader::ReadAll<EmptyData>().size(), 1u);  // the database itself is still usable
}

// Two columns are missing and two rows are read, yet the log holds two lines and not four: the
// report is per column, not per row.
TEST_F(TableReaderTest, MissingColumnIsLoggedOnceAndKeepsTheFieldDefault) {
  UseDatabase(R"(
    CREATE TABLE ToyData (Id INTEGER, Name TEXT, IsHide INTEGER);
    INSERT INTO ToyData VALUES (1, 'a', 0), (2, 'b', 1);
  )");
  Engine::Log::Capture log;
  const std::vector<ToyData> rows = TableReader::ReadAll<ToyData>();

  ASSERT_EQ(rows.size(), 2u);
  for (const ToyData& row : rows) {
    EXPECT_EQ(row.Price, -1);
    EXPECT_EQ(row.Cost, std::vector<int32_t>{-1});
  }
  EXPECT_EQ(rows[1].Name, "b");
  EXPECT_TRUE(rows[1].IsHide);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("Table ToyData has no column Price"));
  EXPECT_TRUE(log.Contains("Table ToyData has no column Cost"));
}

// 5000000000 is above the int32_t limit of 2147483647 and reads as 0, not as the default -1. The
// list '[1001,' is cut off, and the object is valid JSON but no array; both give an empty list. A
// bad value costs its own field only, the row is kept.
TEST_F(TableReaderTest, UnreadableValuesAreLoggedAndReadAsEmpty) {
  UseDatabase(R"(
    CREATE TABLE ToyData (Id INTEGER, Name TEXT, Price REAL, IsHide INTEGER, Cost TEXT);
    INSERT INTO ToyData VALUES (5000000000, 'big', 0, 0, '[1001,'), (1, 'obj', 0, 0, '{"Coin":1}');
  )");
  Engine::Log::Capture log;
  const std::vector<ToyData> rows = TableReader::ReadAll<ToyData>();

  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Id, 0);
  EXPECT_TRUE(rows[0].Cost.empty());
  EXPECT_TRUE(rows[1].Cost.empty());
  EXPECT_TRUE(log.Contains("ToyData.Id holds 5000000000, outside the int range"));
  EXPECT_TRUE(log.Contains("ToyData.Cost is not a JSON array: [1001,"));
  EXPECT_TRUE(log.Contains("ToyData.Cost is not a JSON array: {\"Coin\":1}"));
}

TEST_F(TableReaderTest, MissingOrBrokenDatabaseGivesNoRows) {
  // These 4096 bytes do not begin with the header of an SQLite file.
  ASSERT_TRUE(Engine::FileUtil::WriteAllText(temp_ / "garbage.db", std::string(4096, 'x')));
  fs::create_directories(temp_ / "folder.db");
  for (const char* name : {"missing.db", "garbage.db", "folder.db"}) {
    TableReader::SetDatabasePath(temp_ / name);
    // Made anew for each name, so a line logged for one file cannot satisfy the check for the
    // next.
    Engine::Log::Capture log;
    EXPECT_TRUE(TableReader::ReadAll<ToyData>().empty()) << name;
    EXPECT_TRUE(log.Contains("[TableReader]")) << name;
  }
  // Read-only opening never creates the file it did not find.
  EXPECT_FALSE(fs::exists(temp_ / "missing.db"));
}

TEST(ShippedDatabaseTest, BuildMakesEveryTableWithItsColumns) {
  TableReader::SetDatabasePath({});
  const fs::path path = TableReader::DatabasePath();
  ASSERT_TRUE(fs::exists(path)) << path;

  const std::vector<std::pair<std::string, std::string>> tables = {
      {"LevelData", "Id INTEGER, OrderIndex INTEGER, IconId INTEGER, Type INTEGER, SceneName TEXT, "
                    "IsShowBanner INTEGER, IsWebGL INTEGER"},
      {"ItemData", "Id INTEGER, Name TEXT, Desc TEXT, ItemType INTEGER, InitAmount INTEGER, MaxAmount INTEGER, "
                   "RestoreTime INTEGER, CanOverflow INTEGER, IconId INTEGER, UnlockLevel INTEGER, Cost TEXT, "
                   "IsHide INTEGER, Effect TEXT"},
      {"IconData", "Id INTEGER, AtlasName TEXT, SpriteName TEXT, IsAtlas INTEGER"},
      {"ShopItemData", "Id INTEGER, OrderIndex INTEGER, Name TEXT, Desc TEXT, Recommend TEXT, IconId INTEGER, "
                       "Type INTEGER, Goods TEXT, UnlockLevel INTEGER, RestoreTime INTEGER, LimitCount INTEGER, "
                       "LimitTime INTEGER, IAPId INTEGER"},
      {"TaskData", "Id INTEGER, Name TEXT, Desc TEXT, Checker TEXT, Goal INTEGER, Param TEXT, Type INTEGER, "
                   "Rewards TEXT, IconIds TEXT, IsShow INTEGER"},
      {"BankData", "Id INTEGER, Limit INTEGER, IAPId INTEGER"},
      {"IAPData", "Id INTEGER, Name TEXT, Desc TEXT, Type INTEGER, CNPrice REAL, USPrice REAL, GPStoreID TEXT, "
                  "APStoreID TEXT"},
      {"LocalizationData", "Id INTEGER, EN TEXT, ZH TEXT, ZHT TEXT"},
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  for (const auto& [table, expected] : tables) {
    // A table that does not exist gives no rows here, so columns stays empty and the comparison
    // fails with the table's name.
    const std::string sql = "SELECT name, type FROM pragma_table_info('" + table + "')";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    std::string columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (!columns.empty()) columns += ", ";
      // The pointer from sqlite3_column_text holds only until the next step, so the text is
      // appended at once.
      columns += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      columns += " ";
      columns += reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    // Comes before sqlite3_close, which refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(statement);
    EXPECT_EQ(columns, expected) << table;
  }
  sqlite3_close(db);

  Engine::Log::Capture log;
  (void)TableReader::ReadAll<BankData>();  // "Limit" is a keyword: the whole table still reads
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace Kestrune::Framework
