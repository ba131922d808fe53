-- Texts of the sprite-world toys: breathing bubble and heart letter search.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (1900, 'BREATH' || char(10) || '<size=200>IN</size>', '呼吸' || char(10) || '<size=150>吸气</size>',
         '呼吸' || char(10) || '<size=150>吸氣</size>'),
  (1901, 'BREATH' || char(10) || '<size=200>OUT</size>', '呼吸' || char(10) || '<size=150>呼气</size>',
         '呼吸' || char(10) || '<size=150>呼氣</size>'),
  (1902, 'Find this letter', '找到这封信', '找到這封信');
