#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass the validators software centres use.
set -euo pipefail
build=$1
desktop-file-validate "$build/packaging/io.skarvel.Skarvel.desktop"
appstreamcli validate --no-net "$build/packaging/io.skarvel.Skarvel.metainfo.xml"
grep -qx 'Categories=Game;ArcadeGame;' "$build/packaging/io.skarvel.Skarvel.desktop"
grep -qx 'StartupWMClass=skarvel' "$build/packaging/io.skarvel.Skarvel.desktop"
echo "desktop entry and metainfo are valid"
