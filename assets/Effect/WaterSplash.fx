# Drops thrown up and out that fall back, with a ring on the water.
sprite Image/Effect/Droplet
duration 1.2
loop off
rate 0
burst 0 12 16
lifetime 0.5 0.8
speed 2.5 4.5
size 0.08 0.16
color #BFE4FA #DDF2FF
gravity 1
shape cone 30 0.15
max 20
color-over-lifetime 0 #FFFFFFFF 0.8 #FFFFFFFF 1 #FFFFFF00

system Ripple
sprite Image/Effect/Ring
duration 1.2
loop off
rate 0
burst 0 1
lifetime 0.6
speed 0
size 0.4
shape point
max 1
color #CFEAFB
color-over-lifetime 0 #FFFFFFE6 1 #FFFFFF00
size-over-lifetime 0 0.5 1 2
