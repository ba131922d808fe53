# A small grey-lilac puff: a few soft clouds that spread, swell and thin out.
sprite Image/Effect/Smoke
duration 1.2
loop off
rate 0
burst 0 6 9
lifetime 0.7 1.1
speed 0.3 0.9
size 0.3 0.5
rotation 0 360
rotation-over-lifetime -30 30
color #E6E1EE #F2EEF6
gravity -0.03
shape sphere 0.15
max 12
color-over-lifetime 0 #FFFFFFCC 0.4 #FFFFFF99 1 #FFFFFF00
size-over-lifetime 0 0.6 1 1.6
