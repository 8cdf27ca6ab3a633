#!/usr/bin/env bash
# Photographs the game for its AppStream entry: the menu and two levels played by their
# shipped replays, at 1920x1080.  Usage: screenshots.sh URGECAT ASSETS REPLAYS OUT_DIR
set -euo pipefail
game=$1 assets=$2 replays=$3 out=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# A returning player, so a launch opens the menu rather than the opening story.
shot() {  # name, frame, extra options...
  local name=$1 frame=$2
  shift 2
  rm -rf "$data"/*
  printf '{"FramePerSecond":60,"IsFirst":false}' >"$data/PlayerData.json"
  "$game" --headless --assets "$assets" --data-dir "$data" --window 1920x1080 --fps 60 --log-level error \
    --frames "$frame" --screenshot "$frame:$out/$name.png" "$@"
}
shot menu 120
shot level1 900 --start-level 1 --script "$replays/level1_win.jsonl"
shot level6 1500 --start-level 6 --script "$replays/level6_win.jsonl"
