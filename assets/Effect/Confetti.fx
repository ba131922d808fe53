# A cheerful pop of paper strips in every pastel, tumbling down.
sprite Image/Effect/Confetti
duration 2
loop off
rate 0
burst 0 36 44
lifetime 1.4 2
speed 3 5.5
size 0.12 0.2
rotation 0 360
rotation-over-lifetime -360 360
color #FFB8CC #B8E6FF
gravity 0.35
shape cone 35 0.2
max 60
color-over-lifetime 0 #FFFFFFFF 0.8 #FFFFFFFF 1 #FFFFFF00

system Butter
sprite Image/Effect/Confetti
duration 2
loop off
rate 0
burst 0 20 26
lifetime 1.4 2
speed 3 5.5
size 0.12 0.2
rotation 0 360
rotation-over-lifetime -360 360
color #FFE7A6 #C3F0D2
gravity 0.35
shape cone 35 0.2
max 40
color-over-lifetime 0 #FFFFFFFF 0.8 #FFFFFFFF 1 #FFFFFF00
