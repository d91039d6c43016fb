# Draws bench/startup.sh's results as an SVG chart: gnuplot -e "data='FILE'; chart='OUT.svg'; day='DATE'"
# startup.gp. Each line of data is: "LABEL" INSTRUCTIONS, then the median, lower and upper quartile of
# the wall-time ratio to /bin/true, then the same to the floor.
set terminal svg size 1000,420 dynamic font "sans,12"
set output chart
set multiplot layout 1,2 title sprintf("newmain's start, measured %s", day)
set style data histogram
set style fill solid 0.7 border -1
set boxwidth 0.8 relative
set grid ytics
set yrange [0:*]
set xtics rotate by -30 scale 0
set key top right

# Instructions span three orders of magnitude: a logarithmic scale, each bar labelled with its count
# (the floor runs none that callgrind counts, and has no bar).
set title "user-space instructions per start"
set style histogram clustered gap 1
set logscale y
set yrange [100:1000000]
set format y "10^{%T}"
plot data using 2:xtic(1) linecolor rgb "#4477aa" notitle, \
     '' using 0:($2 > 0 ? $2 * 1.3 : NaN):(sprintf("%d", $2)) with labels notitle
unset logscale y
set yrange [0:*]
set format y "%g"

set title "wall time per start: median, and quartiles over the rounds"
set style histogram errorbars gap 1 linewidth 1
plot data using 3:4:5:xtic(1) linecolor rgb "#4477aa" title "against /bin/true", \
     '' using 6:7:8 linecolor rgb "#ee6677" title "against the floor"
unset multiplot
