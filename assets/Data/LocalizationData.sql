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

-- start-up and the level list
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (75, 'Relax Toys', '解压玩具', '解壓玩具'),
  (76, 'Your toy is waiting for you', '你的玩具在等你哦', '你的玩具在等你喔'),
  (77, 'Calm little toys for quiet moments', '安静时光的解压小玩具', '安靜時光的紓壓小玩具'),
  (78, 'Watch Video', '观看视频', '觀看影片');

-- 2048
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (200, 'Score', '分数', '分數'),
  (201, 'Best', '最高分', '最高分'),
  (202, 'Swipe to join equal numbers', '滑动合并相同的数字', '滑動合併相同的數字'),
  (203, 'Game Over', '游戏结束', '遊戲結束'),
  (204, 'Try Again', '再来一局', '再來一局');

-- merge-fruit
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (210, 'Next', '下一个', '下一個'),
  (211, 'The box is full', '箱子满了', '箱子滿了'),
  (212, 'Restart', '重新开始', '重新開始'),
  (213, 'Undo', '撤销', '復原'),
  (214, 'Clean', '清理', '清理');

-- toy names in the level list, and the tip of a toy not in this build
INSERT INTO LocalizationData (Id, EN, ZH, ZHT) VALUES
  (100, 'Coming Soon', '尽情期待', '盡情期待'),
  (101, 'Merge Fruit', '合成水果', '合成水果'),
  (102, 'Wooden Fish', '敲木鱼', '敲木魚'),
  (103, 'Incense', '上香祈福', '上香祈福'),
  (104, 'Toilet', '刷马桶', '刷馬桶'),
  (105, 'Power Tools', '电动工具', '電動工具'),
  (106, 'Circuit Breaker', '电闸开关', '電閘開關'),
  (107, 'Tissue Box', '抽纸巾', '抽紙巾'),
  (108, 'Hammer & Nails', '锤钉子', '錘釘子'),
  (109, 'Knife Throw', '飞刀', '飛刀'),
  (110, 'Shooting Gallery', '打靶', '打靶'),
  (111, 'Nose Hair', '拔鼻毛', '拔鼻毛'),
  (112, 'Dice', '掷骰子', '擲骰子'),
  (113, 'Tic-Tac-Toe', '井字棋', '井字棋'),
  (114, 'Fifteen Puzzle', '数字华容道', '數字華容道'),
  (115, 'X-Ray Scanner', '透视扫描', '透視掃描'),
  (116, 'Razors', '剃须刀', '刮鬍刀'),
  (117, 'Lighters', '打火机', '打火機'),
  (118, 'Egg Chicken', '下蛋鸡', '下蛋雞'),
  (119, 'Bubble Wrap', '捏泡泡纸', '捏泡泡紙'),
  (120, 'Fidget Spinner', '指尖陀螺', '指尖陀螺'),
  (121, 'Mandala', '曼陀罗涂色', '曼陀羅塗色'),
  (122, 'Breathing', '呼吸泡泡', '呼吸泡泡'),
  (123, 'Cup Toss', '投杯子', '投杯子'),
  (124, 'Drink Cans', '饮料罐', '飲料罐'),
  (125, 'Xylophone', '木琴', '木琴'),
  (126, 'Piano', '钢琴', '鋼琴'),
  (127, 'Synth Pad', '合成器', '合成器'),
  (128, 'Sound Maker', '声音制造机', '聲音製造機'),
  (129, 'Singing Bowl', '颂钵', '頌缽'),
  (130, 'Chalkboard', '黑板', '黑板'),
  (131, 'Magnets', '磁铁', '磁鐵'),
  (132, 'Stretchy Ball', '弹力球', '彈力球'),
  (133, 'Carrot Cutting', '切胡萝卜', '切胡蘿蔔'),
  (134, 'Rising Bubbles', '上升泡泡', '上升泡泡'),
  (135, 'Click Pen', '按动笔', '按動筆'),
  (136, 'Light Switch', '电灯开关', '電燈開關'),
  (137, 'Heart Letters', '找爱心', '找愛心'),
  (138, 'Zen Stones', '禅石', '禪石'),
  (139, 'Water Lilies', '睡莲', '睡蓮'),
  (140, 'Pea Pod', '剥豌豆', '剝豌豆'),
  (141, 'Daisy', '雏菊', '雛菊'),
  (142, 'Bubble Maker', '吹泡泡', '吹泡泡'),
  (143, 'Kaleidoscope', '万花筒', '萬花筒'),
  (144, 'Tilt Balls', '重力小球', '重力小球'),
  (145, 'Tilt Maze', '重力迷宫', '重力迷宮'),
  (146, 'Bamboo Sticks', '竹签', '竹籤'),
  (147, 'Wooden Blocks', '积木', '積木'),
  (148, 'Tangram', '七巧板', '七巧板'),
  (149, 'Newton''s Cradle', '牛顿摆', '牛頓擺'),
  (150, 'Pendulum Clock', '摆钟', '擺鐘'),
  (151, 'Balance', '天平', '天平'),
  (152, 'Flip Book', '翻页书', '翻頁書'),
  (153, 'Conveyor', '传送带', '傳送帶'),
  (154, 'Stress Ball', '解压球', '紓壓球');
