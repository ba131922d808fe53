-- Store products. Remove Ads is non-consumable so that the silent restore at every start finds it again;
-- the piggy-bank tiers and coin packs are consumables.
INSERT INTO IAPData (Id, Name, "Desc", Type, CNPrice, USPrice, GPStoreID, APStoreID) VALUES
  (1001, 'Coin Pouch', '500 coins', 0, 6, 0.99, 'com.kestrune.toys.coins500', 'com.kestrune.toys.ios.coins500'),
  (1002, 'Coin Chest', '3000 coins', 0, 30, 4.99, 'com.kestrune.toys.coins3000', 'com.kestrune.toys.ios.coins3000'),
  (1003, 'Starter Bundle', '1200 coins, once', 0, 12, 1.99, 'com.kestrune.toys.starter', 'com.kestrune.toys.ios.starter'),
  (1004, 'Special Offer', '2000 coins for a day', 0, 12, 1.99, 'com.kestrune.toys.offer', 'com.kestrune.toys.ios.offer'),
  (1006, 'Remove Ads', 'No more adverts', 1, 18, 2.99, 'com.kestrune.toys.removeads', 'com.kestrune.toys.ios.removeads'),
  (2001, 'Piggy Bank', 'Break the piggy bank (300)', 0, 6, 0.99, 'com.kestrune.toys.piggy300', 'com.kestrune.toys.ios.piggy300'),
  (2002, 'Piggy Bank', 'Break the piggy bank (600)', 0, 12, 1.99, 'com.kestrune.toys.piggy600', 'com.kestrune.toys.ios.piggy600'),
  (2003, 'Piggy Bank', 'Break the piggy bank (1000)', 0, 18, 2.99, 'com.kestrune.toys.piggy1000', 'com.kestrune.toys.ios.piggy1000');
