#!/bin/sh
# Contact sheets and two mock-up screens of all the art, drawn by the game's rasteriser.
#   tools/artpreview/sheets.sh [BUILD_DIR]   (default build/debug; writes BUILD_DIR/artpreview/*.png)
set -e
cd "$(dirname "$0")/../.."
B=${1:-build/debug}
A=$B/tools/artpreview/urgecat-artpreview
[ -x "$A" ] || cmake --build "$B" --target urgecat-artpreview
O=$B/artpreview
mkdir -p "$O"
R=assets/resources/Art
cd $R
A=$OLDPWD/$A
O=$OLDPWD/$O
$A -o $O/cat.png --cell 160 --cols 7 Cat/idle_0.svg Cat/idle_1.svg Cat/walk_0.svg Cat/walk_1.svg Cat/walk_2.svg Cat/walk_3.svg \
  Cat/jump_0.svg Cat/fall_0.svg Cat/land_0.svg Cat/hurt_0.svg Cat/dead_0.svg Cat/dead_1.svg Cat/dead_2.svg \
  Cat/anim1_0.svg Cat/anim1_1.svg Cat/anim2_0.svg Cat/anim2_1.svg Cat/anim3_0.svg Cat/anim3_1.svg Items/persimmon_small.svg
$A -o $O/hud.png --cell 160 --cols 5 HUD/Face/normal_*.svg HUD/Face/sp_*.svg HUD/Persimmon/*.svg HUD/Controls/*.svg
$A -o $O/ui.png --cell 160 --cols 8 UI/*.svg UI/Icons/*.svg
$A -o $O/items.png --cell 160 --cols 7 --bg c9e8f5 Items/*.svg
$A -o $O/tiles.png --cell 64 --cols 6 --tight --bg 9fd8f5 \
  Tiles/ground_top_left.svg Tiles/ground_top.svg Tiles/ground_top.svg Tiles/ground_top_right.svg - Tiles/water_top.svg \
  Tiles/ground_left.svg Tiles/ground_mid.svg Tiles/dirt.svg Tiles/ground_right.svg - Tiles/water.svg \
  Tiles/ground_bottom_left.svg Tiles/ground_bottom.svg Tiles/ground_bottom.svg Tiles/ground_bottom_right.svg - - \
  Tiles/stone_brick.svg Tiles/stone_brick.svg Tiles/stone_brick.svg Tiles/wood_plank.svg Tiles/wood_plank.svg Tiles/wood_plank.svg \
  Tiles/stone_brick.svg Tiles/stone_brick.svg Tiles/stone_brick.svg Tiles/wood_plank.svg Tiles/wood_plank.svg Tiles/wood_plank.svg
$A -o $O/backgrounds.png --cell 480 --cols 3 Levels/level1/*.svg Levels/level2/*.svg Levels/level3/*.svg UI/Menu/*.svg
$A -o $O/story.png --cell 480 --cols 4 Story/start_*.svg Story/end_*.svg

# A level screen at 1920x1080: backgrounds, a run of ground, items, the cat and the HUD.
set --
for L in sky far mid; do set -- "$@" Levels/level1/bg_$L.svg@0,0; done
x=0; while [ $x -lt 1920 ]; do
  if [ $x -eq 0 ]; then t=top_left; elif [ $x -eq 1856 ]; then t=top_right; elif [ $x -ge 1152 ] && [ $x -lt 1344 ]; then t=skip; else t=top; fi
  if [ $t != skip ]; then set -- "$@" Tiles/ground_$t.svg@$x,888; fi
  for y in 952 1016; do
    if [ $t = skip ]; then set -- "$@" Tiles/water.svg@$x,$y; else set -- "$@" Tiles/ground_mid.svg@$x,$y; fi
  done
  x=$((x + 64))
done
set -- "$@" Tiles/water_top.svg@1152,888 Tiles/water_top.svg@1216,888 Tiles/water_top.svg@1280,888
for x in 1408 1472 1536; do set -- "$@" Tiles/stone_brick.svg@$x,824; done
set -- "$@" Items/platform.svg@1120,760 Items/box.svg@1408,696 Items/tip.svg@160,728 Items/trap.svg@900,816 \
  Items/spring_idle.svg@760,760 Items/fire_1.svg@1600,760 Items/gear.svg@1000,600 Items/frog_idle.svg@560,776 \
  Items/dude_throw.svg@1680,728 Items/end_toilet.svg@1700,568 Cat/walk_1.svg@380,728 UI/bubble.svg@330,560,240,150 \
  HUD/Face/normal_2.svg@24,16,160,160 UI/bar_back.svg@196,60,600,56 UI/bar_fill_amber.svg@196,60,380,56 UI/bar_frame.svg@196,60,600,56 \
  HUD/Persimmon/p_2.svg@806,28,120,120 UI/icon_button.svg@1648,20,112,112 UI/Icons/pause.svg@1668,34,72,72 \
  UI/icon_button.svg@1776,20,112,112 UI/Icons/restart.svg@1796,34,72,72 \
  HUD/Controls/btn_left.svg@40,860,180,180 HUD/Controls/btn_right.svg@240,860,180,180 \
  HUD/Controls/btn_final.svg@1310,860,180,180 HUD/Controls/btn_special.svg@1500,860,180,180 HUD/Controls/btn_jump.svg@1700,840,200,200
$A -o $O/mock_level.png --canvas 1920x1080 "$@"

# The menu with the settings panel open.
set -- UI/Menu/sky.svg@0,0 UI/Menu/hills_far.svg@0,0 UI/Menu/hills_near.svg@0,0 UI/Menu/grass.svg@0,0 \
  UI/logo_plate.svg@460,40,1000,380 UI/button.svg@260,560,420,120 UI/button_secondary.svg@260,720,420,120 \
  UI/panel.svg@1060,420,720,560 UI/panel_header.svg@1060,420,720,96 UI/Icons/music.svg@1110,560,72,72 \
  UI/toggle_on.svg@1200,556,160,80 UI/slider_track.svg@1380,576,360,40 UI/slider_fill.svg@1380,576,220,40 \
  UI/slider_handle.svg@1566,560,72,72 UI/Icons/speaker.svg@1110,670,72,72 UI/toggle_off.svg@1200,666,160,80 \
  UI/toggle_knob.svg@1206,670,72,72 UI/dropdown.svg@1200,790,400,88 UI/icon_button.svg@1712,380,112,112 UI/Icons/close.svg@1732,400,72,72 \
  Cat/idle_0.svg@140,820,240,240
$A -o $O/mock_menu.png --canvas 1920x1080 "$@"
echo "sheets in $O"
