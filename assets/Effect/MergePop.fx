# Two things become one: a quick ring, a puff of soft dots flung outward and a few twinkles.
sprite Image/Effect/SoftDot
duration 0.8
loop off
rate 0
burst 0 16 22
lifetime 0.3 0.55
speed 2 4
size 0.1 0.22
color #FFC9D9 #FFE7B0
shape circle 0.2 shell
max 40
color-over-lifetime 0 #FFFFFFFF 0.6 #FFFFFFCC 1 #FFFFFF00
size-over-lifetime 0 1 1 0.2

system Ring
sprite Image/Effect/Ring
duration 0.8
loop off
rate 0
burst 0 1
lifetime 0.35
speed 0
size 0.5
shape point
max 1
color #FFFFFF
color-over-lifetime 0 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.4 1 2.4

system Twinkles
sprite Image/Effect/Sparkle
duration 0.8
loop off
rate 0
burst 0.05 5 7
lifetime 0.4 0.7
speed 0.5 1.5
size 0.15 0.25
color #FFF6C8 #FFFFFF
shape circle 0.3
max 10
color-over-lifetime 0 #FFFFFF00 0.15 #FFFFFFFF 1 #FFFFFF00
