-- One row per toy. SceneName is the name the toy's scene registers under; a level whose scene is not
-- built yet is inactive and stays out of every list. Type 1000 is always open, 2000 (the quiet pack) is
-- unlocked by a rewarded video. The banner stays off in toys with a tool bar or keys along the bottom.
INSERT INTO LevelData (Id, OrderIndex, IconId, Type, SceneName, IsShowBanner, IsWebGL) VALUES
  (1001, 1, 101, 1000, 'Watermelon', 0, 0),  -- merge-fruit box (its undo and clean buttons sit along the bottom)
  (1002, 2, 102, 2000, 'Block2048', 1, 0),  -- 2048 board, the first toy of the quiet pack
  (1003, 3, 103, 1000, 'WoodenFish', 1, 0),  -- wooden fish
  (1004, 4, 104, 2000, 'Incense', 1, 0),  -- candles and incense
  (1005, 5, 105, 1000, 'Toilet', 0, 0),  -- toilet tools
  (1006, 6, 106, 1000, 'ElectricSaw', 0, 0),  -- power tools
  (1007, 7, 107, 1000, 'CircuitBreaker', 1, 0),  -- circuit breaker
  (1008, 8, 108, 1000, 'BoxTissues', 1, 0),  -- tissue box
  (1009, 9, 109, 1000, 'Hammer', 1, 0),  -- hammer and nails
  (1010, 10, 110, 1000, 'KnifeThrowing', 1, 0),  -- knife throwing
  (1011, 11, 111, 1000, 'ShootingGallery', 1, 0),  -- shooting gallery
  (1012, 12, 112, 1000, 'NoseHair', 1, 0),  -- nose hair plucking
  (1013, 13, 113, 1000, 'Dice', 1, 0),  -- dice tray
  (1014, 14, 114, 1000, 'TicTacToe', 1, 0),  -- tic-tac-toe
  (1015, 15, 115, 1000, 'FifteenTiles', 1, 0),  -- fifteen tiles
  (1016, 16, 116, 1000, 'Xray', 0, 0),  -- X-ray scanner
  (1017, 17, 117, 1000, 'Shaver', 0, 0),  -- razors
  (1018, 18, 118, 1000, 'Lighter', 0, 0),  -- lighters
  (1019, 19, 119, 1000, 'Chicken', 0, 0),  -- egg-laying chicken
  (1020, 20, 120, 1000, 'BubbleWrap', 1, 0),  -- bubble wrap
  (1021, 21, 121, 1000, 'FidgetSpinner', 1, 0),  -- fidget spinner
  (1022, 22, 122, 2000, 'Mandala', 0, 0),  -- mandala colouring
  (1023, 23, 123, 2000, 'BreathBubble', 0, 0),  -- breathing bubble
  (1024, 24, 124, 1000, 'CupToss', 1, 0),  -- cup toss
  (1025, 25, 125, 1000, 'DrinkCans', 1, 0),  -- drink can shelf
  (1026, 26, 126, 1000, 'Xylophone', 1, 0),  -- xylophone
  (1027, 27, 127, 1000, 'Piano', 0, 0),  -- piano keys
  (1028, 28, 128, 1000, 'SynthPad', 1, 0),  -- synth pad
  (1029, 29, 129, 2000, 'SoundMaker', 1, 0),  -- sound maker slider
  (1030, 30, 130, 2000, 'SingingBowl', 1, 0),  -- singing bowl
  (1031, 31, 131, 1000, 'Chalkboard', 1, 0),  -- chalkboard
  (1032, 32, 132, 1000, 'Magnets', 1, 0),  -- magnets
  (1033, 33, 133, 1000, 'StretchyBall', 1, 0),  -- stretchy ball
  (1034, 34, 134, 1000, 'CarrotCutting', 1, 0),  -- carrot cutting
  (1035, 35, 135, 1000, 'RisingBubbles', 1, 0),  -- rising bubbles
  (1036, 36, 136, 1000, 'ClickPen', 1, 0),  -- click pen
  (1037, 37, 137, 1000, 'LightSwitch', 1, 0),  -- light switch
  (1038, 38, 138, 1000, 'HeartLetters', 1, 0),  -- heart letter search
  (1039, 39, 139, 2000, 'ZenStones', 1, 0),  -- zen stones
  (1040, 40, 140, 2000, 'WaterLilies', 1, 0),  -- water lilies
  (1041, 41, 141, 1000, 'PeaPod', 1, 0),  -- pea pod
  (1042, 42, 142, 1000, 'Daisy', 1, 0),  -- daisy
  (1043, 43, 143, 1000, 'BubbleMaker', 1, 0),  -- bubble maker
  (1044, 44, 144, 2000, 'Kaleidoscope', 1, 0),  -- kaleidoscope
  (1045, 45, 145, 1000, 'TiltBalls', 1, 0),  -- tilting balls
  (1046, 46, 146, 1000, 'Maze', 1, 0),  -- tilting maze
  (1047, 47, 147, 1000, 'BambooSticks', 1, 0),  -- bamboo sticks
  (1048, 48, 148, 1000, 'WoodenBlocks', 1, 0),  -- wooden blocks
  (1049, 49, 149, 1000, 'Tangram', 1, 0),  -- tangram pieces
  (1050, 50, 150, 2000, 'NewtonCradle', 1, 0),  -- Newton's cradle
  (1051, 51, 151, 2000, 'PendulumClock', 1, 0),  -- pendulum clock
  (1052, 52, 152, 1000, 'Balance', 1, 0),  -- balance beam
  (1053, 53, 153, 2000, 'FlipBook', 1, 0),  -- flip book
  (1054, 54, 154, 1000, 'Conveyor', 1, 0),  -- conveyor belt
  (1055, 55, 155, 1000, 'StressBall', 1, 0);  -- stress ball
