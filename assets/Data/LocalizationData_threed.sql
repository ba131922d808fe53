-- Texts of the 3D toys: dice, musical toys, carrot, click pen, light switch, zen stones, water lilies,
-- stress ball.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (2000, 'Try: {0}', '次数：{0}', '次數：{0}'),
  (2001, 'Win: {0}', '成功：{0}', '成功：{0}');
