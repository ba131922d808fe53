-- Shop entries. Types: 1000 Normal, 2000 Bundle, 3000 Offer, 4000 Ad, 5000 Free, 6000 Once. Entry 2006 is the
-- remove-ads purchase: it holds the NoAd item (5001), whose arrival switches advertising off.
INSERT INTO ShopItemData (Id, OrderIndex, Name, "Desc", Recommend, IconId, Type, Goods, UnlockLevel, RestoreTime,
                          LimitCount, LimitTime, IAPId) VALUES
  (2001, 4, 'Coin Pouch|500 Coins', 'A small pouch of coins', '', 3, 1000, '[1001,500]', 0, 0, -1, 0, 1001),
  (2002, 5, 'Coin Chest|3000 Coins', 'A big chest of coins', 'Best Value', 4, 1000, '[1001,3000]', 0, 0, -1, 0, 1002),
  (2003, 2, 'Starter Bundle|1200 Coins', 'A one-time welcome bundle', '', 5, 2000, '[1001,1200]', 0, 0, 1, 0, 1003),
  (2004, 6, 'Free Coins|50 Coins', 'Watch a video for 50 coins', '', 6, 4000, '[1001,50]', 0, 0, 3, 0, 0),
  (2005, 7, 'Daily Gift|20 Coins', 'A few coins every day', '', 7, 5000, '[1001,20]', 0, 86400, 1, 0, 0),
  (2006, 3, 'Remove Ads', 'Remove every advert for good', 'Popular', 8, 6000, '[5001,1]', 0, 0, 1, 0, 1006),
  (2007, 1, 'Special Offer|2000 Coins', 'On show for one day', 'Limited', 9, 3000, '[1001,2000]', 0, 0, 1, 86400, 1004);
