-- Item kinds: the coin currency and the remove-ads entitlement (hidden from item lists).
INSERT INTO ItemData (Id, Name, "Desc", ItemType, InitAmount, MaxAmount, RestoreTime, CanOverflow, IconId,
                      UnlockLevel, Cost, IsHide, Effect) VALUES
  (1001, 'Coin', 'Coins for the shop and the piggy bank', 1000, 0, 0, 0, 0, 1, 0, '[]', 0, ''),
  (5001, 'No Ads', 'Removes every advert for good', 5000, 0, 1, 0, 0, 2, 0, '[]', 1, '');
