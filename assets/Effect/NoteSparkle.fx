# A struck bar or key: a few little notes float up out of a soft twinkle.
sprite Image/Musical/NoteGlyph
duration 1
loop off
rate 0
burst 0 2 3
lifetime 0.7 1
speed 0.6 1.1
size 0.22 0.32
rotation -20 20
color #FFE3EE #E4F1FF
shape cone 30 0.1
max 6
color-over-lifetime 0 #FFFFFF00 0.15 #FFFFFFFF 0.7 #FFFFFFFF 1 #FFFFFF00
size-over-lifetime 0 0.5 0.3 1 1 0.9

system Twinkle
sprite Image/Effect/Sparkle
duration 1
loop off
rate 0
burst 0 8 12
lifetime 0.3 0.6
speed 0.6 1.6
size 0.08 0.18
color #FFF1B8 #FFFFFF
shape circle 0.1
max 16
color-over-lifetime 0 #FFFFFFFF 0.6 #FFFFFFFF 1 #FFFFFF00
