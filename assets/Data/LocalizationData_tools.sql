-- Texts of the tool toys: the wooden fish and the incense, the toilet, the power tools, the X-ray
-- scanner, the razors and lighters, and the chicken.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (1700, 'Knock by itself', '自动敲击', '自動敲擊'),
  (1701, 'Type a prayer line', '写下你的祈愿', '寫下你的祈願');
