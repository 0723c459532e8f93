#!/usr/bin/env bash
# An installed game runs from its prefix, still runs once the prefix is moved, and says
# where it looked when its data is gone.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
for file in games/skarvel share/skarvel/game.json share/applications/io.skarvel.Skarvel.desktop \
            share/metainfo/io.skarvel.Skarvel.metainfo.xml share/man/man6/skarvel.6.gz \
            share/doc/skarvel/README.md share/doc/skarvel/LICENSE \
            share/doc/skarvel/copyright share/doc/skarvel/changelog.gz; do
  [ -f "$work/first/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$work/first/share/icons/hicolor/${size}x${size}/apps/io.skarvel.Skarvel.png"
  [ -f "$icon" ] || { echo "no ${size}x${size} icon" >&2; exit 1; }
done

mv "$work/first" "$work/moved"
env -u SKARVEL_GAME_DATA "$work/moved/games/skarvel" --headless --data-dir "$work/player" --scene SceneInGame \
  --frames 30 --summary "$work/summary.json" 2>"$work/log.txt"
grep -q "Game data: $work/moved/share/skarvel" "$work/log.txt" || { echo "the moved install did not use its own data" >&2; cat "$work/log.txt" >&2; exit 1; }
grep -q '"frames": 30' "$work/summary.json"

# Started the way the desktop entry starts it: its Exec line, found on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$work/moved/share/applications/io.skarvel.Skarvel.desktop")
PATH="$work/moved/games:$PATH" $exec_line --version | grep -q '^skarvel '

status=0
env SKARVEL_GAME_DATA="$work/nowhere" "$work/moved/games/skarvel" --headless --frames 1 2>"$work/missing.txt" || status=$?
[ "$status" -eq 2 ] || { echo "a missing data folder exited with $status, not 2" >&2; exit 1; }
grep -q "cannot find the game's data files (game.json); looked in $work/nowhere" "$work/missing.txt"
echo "the install runs, moves and explains a missing data folder"
