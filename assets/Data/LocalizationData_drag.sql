-- Texts of the quick-gesture toys: circuit breaker, tissue box, hammer, knives, shooting gallery, nose hair,
-- tic-tac-toe and fifteen tiles.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (1800, 'You', '你', '你'),
  (1801, 'CPU', '电脑', '電腦');
