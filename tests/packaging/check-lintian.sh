#!/usr/bin/env bash
# The Debian package passes lintian, Debian's own package checker, without an error.
set -euo pipefail
build=$1
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed (scripts/install-deps.sh installs it): the package is not checked"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/skarvel_*.deb)
# Every tag is shown, so that a new warning is seen; an error fails.
if ! lintian --fail-on error --display-info --pedantic "$deb"; then
  echo "lintian reports an error on $(basename "$deb")" >&2
  exit 1
fi
echo "lintian reports no error on $(basename "$deb")"
