# One ring that grows out of the middle and fades: merges, knocks, taps.
sprite Image/Effect/Ring
duration 0.6
loop off
rate 0
burst 0 1
lifetime 0.5
speed 0
size 0.6
color #FFFFFF
shape point
max 1
color-over-lifetime 0 #FFFFFFE6 0.6 #FFFFFF99 1 #FFFFFF00
size-over-lifetime 0 0.3 1 2.2
