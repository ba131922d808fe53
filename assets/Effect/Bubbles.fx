# Soap bubbles rising and swelling a little, for as long as it plays.
sprite Image/Effect/Bubble
duration 3
loop on
rate 4
lifetime 2 3
speed 0.5 1
size 0.2 0.45
color #E2F3FF #F3E6FF
gravity -0.02
shape edge 1.5
max 24
color-over-lifetime 0 #FFFFFF00 0.1 #FFFFFFFF 0.85 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.7 1 1.15
