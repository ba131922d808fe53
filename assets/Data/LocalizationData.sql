-- Every player-facing text of the client, the services and the UI shell, keyed by its English form.
-- A text with a line break is written with char(10), since the code compares the English text exactly.
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  -- wait indicator and account
  (1, 'Loading', '加载中', '載入中'),
  (2, 'Deleting your account...', '正在删除你的账号...', '正在刪除你的帳號...'),
  (3, 'Delete Successful', '删除成功', '刪除成功'),
  (4, 'Delete Failed', '删除失败', '刪除失敗'),
  (5, 'Sign In Success', '登录成功', '登入成功'),
  (6, 'Sign In Failed', '登录失败', '登入失敗'),
  (7, 'Sign Out Success', '已退出登录', '已登出'),
  (8, 'Sign Out Failed', '退出登录失败', '登出失敗'),
  (9, 'Please check your internet connection', '请检查你的网络连接', '請檢查你的網路連線'),
  -- adverts and purchases
  (20, 'Ad is not Ready', '广告还没准备好，请稍后再试', '廣告尚未準備好，請稍後再試'),
  (21, 'Ad video not finished', '视频没有看完', '影片沒有看完'),
  (22, 'Ad has been removed', '广告已移除', '廣告已移除'),
  (23, 'Purchase Successful', '购买成功', '購買成功'),
  (24, 'Purchase Failed', '购买失败', '購買失敗'),
  (25, 'Nothing to Restore', '没有可恢复的购买', '沒有可恢復的購買'),
  -- free trial, items and the piggy bank
  (40, 'Have Fun', '玩得开心！', '玩得開心！'),
  (41, 'Time is Up', '时间到了', '時間到了'),
  (42, '{0} not Enough', '{0}不足', '{0}不足'),
  (43, 'Coin', '金币', '金幣'),
  (44, 'No Ads', '免广告', '免廣告'),
  (45, 'Add at least 300 coins to the' || char(10) || 'Piggy Bank to buy it at a great deal!',
       '存钱罐里至少存入300金币，' || char(10) || '就能超值买下它！',
       '存錢筒裡至少存入300金幣，' || char(10) || '就能超值買下它！'),
  (46, 'Break Piggy Bank to collect coins' || char(10) || 'or save more coins for best deal!',
       '打破存钱罐领取金币，' || char(10) || '或者继续存钱享受更大优惠！',
       '打破存錢筒領取金幣，' || char(10) || '或者繼續存錢享受更大優惠！'),
  (47, 'Piggy Bank is full' || char(10) || 'Break it now for best deal!',
       '存钱罐已经存满了' || char(10) || '现在打破最划算！',
       '存錢筒已經存滿了' || char(10) || '現在打破最划算！'),
  -- window labels
  (60, 'Settings', '设置', '設定'),
  (61, 'Music', '音乐', '音樂'),
  (62, 'Sound', '音效', '音效'),
  (63, 'Vibration', '振动', '震動'),
  (64, 'Contact Us', '联系我们', '聯絡我們'),
  (65, 'Terms of Service', '服务条款', '服務條款'),
  (66, 'Privacy Policy', '隐私政策', '隱私權政策'),
  (67, 'Continue', '继续', '繼續'),
  (68, 'Paused', '已暂停', '已暫停'),
  (69, 'Random', '随机', '隨機'),
  (70, 'Back', '返回', '返回'),
  (71, 'Free Try', '免费试玩', '免費試玩'),
  (72, 'Quiet Pack', '静心合集', '靜心合輯'),
  (73, 'Watch a video to play every toy free for 10 minutes', '看一段视频，10分钟内免费畅玩所有玩具',
       '看一段影片，10分鐘內免費暢玩所有玩具'),
  (74, 'Watch a video to unlock', '观看视频即可解锁', '觀看影片即可解鎖');

-- cloud archive
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (10, 'Download Failed', '下载失败', '下載失敗');
