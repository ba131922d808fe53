-- The eight game data tables. A table is named after its record type and has one column per field of
-- the record: int and bool are INTEGER (a bool is true only when it holds 1), string is TEXT, double is
-- REAL, and an int array is TEXT holding a JSON array such as '[1001,100]'.
-- "Desc" and "Limit" are SQL keywords: quote them in every statement.
-- Key columns are declared unique so a duplicate row fails the build instead of hiding another row.

CREATE TABLE LevelData (
  Id INTEGER PRIMARY KEY,
  OrderIndex INTEGER,
  IconId INTEGER,
  Type INTEGER,
  SceneName TEXT,
  IsShowBanner INTEGER,
  IsWebGL INTEGER
);

CREATE TABLE ItemData (
  Id INTEGER PRIMARY KEY,
  Name TEXT,
  "Desc" TEXT,
  ItemType INTEGER,
  InitAmount INTEGER,
  MaxAmount INTEGER,
  RestoreTime INTEGER,
  CanOverflow INTEGER,
  IconId INTEGER,
  UnlockLevel INTEGER,
  Cost TEXT,
  IsHide INTEGER,
  Effect TEXT
);

CREATE TABLE IconData (
  Id INTEGER PRIMARY KEY,
  AtlasName TEXT,
  SpriteName TEXT,
  IsAtlas INTEGER
);

CREATE TABLE ShopItemData (
  Id INTEGER PRIMARY KEY,
  OrderIndex INTEGER,
  Name TEXT,
  "Desc" TEXT,
  Recommend TEXT,
  IconId INTEGER,
  Type INTEGER,
  Goods TEXT,
  UnlockLevel INTEGER,
  RestoreTime INTEGER,
  LimitCount INTEGER,
  LimitTime INTEGER,
  IAPId INTEGER
);

CREATE TABLE TaskData (
  Id INTEGER PRIMARY KEY,
  Name TEXT,
  "Desc" TEXT,
  Checker TEXT,
  Goal INTEGER,
  Param TEXT,
  Type INTEGER,
  Rewards TEXT,
  IconIds TEXT,
  IsShow INTEGER
);

CREATE TABLE BankData (
  Id INTEGER PRIMARY KEY,
  "Limit" INTEGER,
  IAPId INTEGER
);

CREATE TABLE IAPData (
  Id INTEGER PRIMARY KEY,
  Name TEXT,
  "Desc" TEXT,
  Type INTEGER,
  CNPrice REAL,
  USPrice REAL,
  GPStoreID TEXT,
  APStoreID TEXT
);

-- Rows are looked up by their English text, so that is the unique column here; Id is only a row number.
CREATE TABLE LocalizationData (
  Id INTEGER,
  EN TEXT UNIQUE,
  ZH TEXT,
  ZHT TEXT
);
