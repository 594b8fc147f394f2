#!/bin/sh
# Makes docs/shots.png, the README's strip of one shot per weapon family and a stun gun's arc:
# the shot picture test keeps its frames (one frame after the tap; the arc two frames into the
# hold), and ImageMagick's montage lays them out. Needs a debug build (build/debug) and
# ImageMagick (apt-get install imagemagick).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
cmake --build "$root/build/debug" --target test_desktop
GUNSIM_SCREENSHOT_DIR="$frames" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$root/build/debug/tests/test_desktop" --gtest_filter='ShotPicturesTest.EveryFamily*:ShotPicturesTest.AHeldStunGun*'
tiles=""
for family in pistol revolver automatic rifle shotgun precision heavy energy; do
    convert "$frames/shot_${family}_1.png" -crop 540x300+0+360 +repage "$frames/tile_$family.png"
    tiles="$tiles -label $family $frames/tile_$family.png"
done
convert "$frames/arc_stun.png" -crop 540x300+0+110 +repage "$frames/tile_stun.png"
# shellcheck disable=SC2086
montage $tiles -label "stun gun" "$frames/tile_stun.png" -pointsize 18 -fill white \
    -background '#1b1e26' -geometry 360x200+3+3 -tile 3x -depth 8 "$root/docs/shots.png"
echo "wrote docs/shots.png"
