-- Piggy-bank tiers, ordered by their coin limit; each is broken by its own product.
INSERT INTO BankData (Id, "Limit", IAPId) VALUES
  (1, 300, 2001),
  (2, 600, 2002),
  (3, 1000, 2003);
