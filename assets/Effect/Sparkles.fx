# A soft burst of little twinkles that drift up and fade, for a gentle "well done".
sprite Image/Effect/Sparkle
duration 1
loop off
rate 0
burst 0 14 20
lifetime 0.5 0.9
speed 0.8 2.2
size 0.12 0.3
rotation 0 90
rotation-over-lifetime -90 90
color #FFF1B8 #FFD3E6
gravity -0.05
shape circle 0.15
max 40
color-over-lifetime 0 #FFFFFF00 0.1 #FFFFFFFF 0.7 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.6 0.25 1 1 0.3
