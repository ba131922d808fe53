-- Texts of the quick-gesture toys: circuit breaker, tissue box, hammer, knives, shooting gallery, nose hair,
-- tic-tac-toe and fifteen tiles.
INSERT OR IGNORE INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (1800, 'You', '你', '你'),
  (1801, 'CPU', '电脑', '電腦'),
  (1802, 'Push the tiles around', '推动方块', '推動方塊'),
  (1803, 'Tap to throw', '点击飞刀', '點擊飛刀'),
  (1804, 'Count', '次数', '次數'),
  (1805, 'Drag the lever up or down', '上下拖动电闸', '上下拖動電閘'),
  (1806, 'Pull down for a tissue', '向下拉出纸巾', '向下拉出紙巾'),
  (1807, 'Drag the sight onto the targets', '拖动准星瞄准靶子', '拖動準星瞄準靶子'),
  (1808, 'Pinch a nostril and pull', '按住鼻孔往外拉', '按住鼻孔往外拉');
