#!/usr/bin/env bash
# The Debian package: its dependencies come from the binary, it holds what the install
# holds, and the game runs from the unpacked tree.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/skarvel_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2 libbullet libcurl libepoxy fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends" >&2; exit 1; }
done
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/games/skarvel ./usr/share/skarvel/game.json ./usr/share/applications/io.skarvel.Skarvel.desktop \
            ./usr/share/metainfo/io.skarvel.Skarvel.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/io.skarvel.Skarvel.png \
            ./usr/share/man/man6/skarvel.6.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done
dpkg-deb --extract "$deb" "$work/root"
env -u SKARVEL_GAME_DATA "$work/root/usr/games/skarvel" --headless --data-dir "$work/player" --frames 10 \
  2>"$work/log.txt"
grep -q "Game data: $work/root/usr/share/skarvel" "$work/log.txt"
echo "$(basename "$deb") is sound"
