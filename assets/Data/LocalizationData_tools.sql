-- Texts of the tool toys: the wooden fish and the incense, the toilet, the power tools, the X-ray
-- scanner, the razors and lighters, and the chicken.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (1700, 'Knock by itself', '自动敲击', '自動敲擊'),
  (1701, 'Type a prayer line', '写下你的祈愿', '寫下你的祈願'),
  (1702, 'Touch incense and candles' || char(10) || 'It can be ignited', '轻触香和蜡烛' || char(10) || '即可点燃',
   '輕觸香和蠟燭' || char(10) || '即可點燃'),
  (1703, 'Candles', '蜡烛', '蠟燭'),
  (1704, 'One stick', '一炷香', '一炷香'),
  (1705, 'Three sticks', '三炷香', '三炷香'),
  (1706, 'Start Scan', '开始扫描', '開始掃描'),
  (1707, 'Scan Again', '再扫一次', '再掃一次');
