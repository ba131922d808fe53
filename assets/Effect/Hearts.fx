# Hearts that float up slowly, sway a little and fade, for as long as it plays.
sprite Image/Effect/Heart
duration 2
loop on
rate 3
burst 0 2
lifetime 1.6 2.4
speed 0.4 0.8
size 0.25 0.4
rotation -15 15
rotation-over-lifetime -20 20
color #FFB3C7 #FFD0DC
shape cone 20 0.4
max 20
color-over-lifetime 0 #FFFFFF00 0.15 #FFFFFFFF 0.75 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.5 0.2 1 1 0.8
