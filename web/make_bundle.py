#!/usr/bin/env python3
"""Makes the served bundle from what emcc wrote: the program's files under names that
carry a hash of their content (so a server may let browsers keep them for a year and a
new build is never mixed with an old one), the page that names them, the web app
manifest, the service worker that keeps them for offline starts, the icons, and a
brotli and a gzip copy of every file for servers that send them precompressed.

    make_bundle.py PAGE_FOLDER SERVICE_WORKER ICON... OUTPUT_FOLDER

The icons are PNG files named icon-<size>.png. Prints each file's size and what a first
visit transfers.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PROGRAM_FILES = {"js": "index.js", "wasm": "index.wasm", "data": "index.data"}
EMCC_SCRIPT_TAG = '<script async type="text/javascript" src="index.js"></script>'
FILES_MARK = "/*SKARVEL_BUNDLE_FILES*/null"
SW_FILES_MARK = "/*SKARVEL_CACHED_FILES*/[]"
SW_VERSION_MARK = "/*SKARVEL_VERSION*/''"


def hashed_name(name, content):
    stem, extension = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:12]}{extension}"


def write(folder, name, content):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(content)


def precompress(folder, name):
    path = os.path.join(folder, name)
    with open(path, "rb") as source:
        content = source.read()
    # mtime 0: the same build gives the same bytes.
    with open(path + ".gz", "wb") as out:
        out.write(gzip.compress(content, compresslevel=9, mtime=0))
    subprocess.run(["brotli", "--quality=11", "--force", "--output=" + path + ".br", path], check=True)
    return len(content), os.path.getsize(path + ".br"), os.path.getsize(path + ".gz")


def main(arguments):
    if len(arguments) < 4:
        sys.exit(__doc__)
    page_folder, service_worker, icons, output = arguments[0], arguments[1], arguments[2:-1], arguments[-1]
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)

    files = {}
    for key, name in PROGRAM_FILES.items():
        with open(os.path.join(page_folder, name), "rb") as source:
            content = source.read()
        files[key] = {"name": hashed_name(name, content), "size": len(content)}
        write(output, files[key]["name"], content)

    with open(os.path.join(page_folder, "index.html"), encoding="utf-8") as source:
        html = source.read()
    if EMCC_SCRIPT_TAG not in html or FILES_MARK not in html:
        sys.exit("make_bundle: the page does not hold the marks it should (emcc's script tag and the files' list)")
    # The page fetches the program itself, to show its progress.
    html = html.replace(EMCC_SCRIPT_TAG, "").replace(FILES_MARK, json.dumps(files, sort_keys=True))
    write(output, "index.html", html.encode())

    icon_entries = []
    for icon in icons:
        name = os.path.basename(icon)
        size = name.split("-")[-1].split(".")[0]
        shutil.copyfile(icon, os.path.join(output, name))
        icon_entries.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    manifest = {
        "name": "Skarvel",
        "short_name": "Skarvel",
        "description": "An arcade driving game on an endless highway full of traffic",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": "#0b1020",
        "theme_color": "#0b1020",
        "icons": icon_entries,
    }
    write(output, "manifest.webmanifest", (json.dumps(manifest, indent=2) + "\n").encode())

    # The service worker keeps one bundle's files together; its version changes with any
    # of them, so a new bundle installs a new worker that replaces the whole set.
    cached = ["./", "manifest.webmanifest"] + [entry["src"] for entry in icon_entries]
    cached += [files[key]["name"] for key in PROGRAM_FILES]
    version = hashlib.sha256(("\n".join(cached) + html).encode()).hexdigest()[:12]
    with open(service_worker, encoding="utf-8") as source:
        worker = source.read()
    if SW_FILES_MARK not in worker or SW_VERSION_MARK not in worker:
        sys.exit("make_bundle: the service worker does not hold the marks it should")
    worker = worker.replace(SW_FILES_MARK, json.dumps(cached)).replace(SW_VERSION_MARK, json.dumps(version))
    write(output, "sw.js", worker.encode())

    first_visit = {"raw": 0, "br": 0, "gz": 0}
    print(f"{'file':<28}{'bytes':>10}{'brotli':>10}{'gzip':>10}")
    for name in sorted(os.listdir(output)):
        raw, br, gz = precompress(output, name)
        print(f"{name:<28}{raw:>10}{br:>10}{gz:>10}")
        # What a first visit fetches before the first frame: the page and the program.
        if name == "index.html" or name in (entry["name"] for entry in files.values()):
            first_visit["raw"] += raw
            first_visit["br"] += br
            first_visit["gz"] += gz
    print(f"first visit: {first_visit['raw']} bytes, {first_visit['br']} with brotli, {first_visit['gz']} with gzip")


if __name__ == "__main__":
    main(sys.argv[1:])
