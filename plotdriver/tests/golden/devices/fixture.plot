# The plot-file set of the device file tests (plotscript). Drawing 1 on an
# A3 sheet: area 1 at 1:1000 with a line, a quarter arc, a text and a
# symbol; area 2 at 1:500 with a circle cut by the window's right edge and,
# in the same pen, a dashed line.
open PLOTKPGOLD
header 7 "DEVICE FIXTURE"
drawing 1 0 420 297
area 1 0 1000 1000 10 10 0 200 0 150
pen 35 2 1 1 1
line 10 10 120 10 120 80
arc 150 60 130 80 130 60 20 1
textstyle 3 1 1 0.8 0 2 0 0 0 0
text 20 110 80 110 1 0 0 "SWEPT (A&B&) 1\2"
symbol 100 130 3 30
endarea 1
area 2 0 500 500 220 10 1000 1090 2000 2070
pen 25 5 1 1 1
arc 1100 2035 1100 2035 1080 2035 20 2
pen 25 5 2 1 1
line 1005 2005 1085 2065
endarea 2
close
