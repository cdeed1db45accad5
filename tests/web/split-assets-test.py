#!/usr/bin/env python3
"""The split of a built assets folder into the web build's two downloads (app/web/split-assets.py).

    split-assets-test.py ASSETS WORK_DIR

Checks, on the build's own assets: every file is in exactly one part, each file of the rest is
found byte for byte at its range, the title's and the story's pictures stay in the first part,
the index carries the rest's CRC-32, a second run with nothing changed leaves the first part's stamp alone (no new link), and a
story scene that would draw from a picture of the rest is refused with its name.
"""
import json
import os
import shutil
import subprocess
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
split = os.path.join(here, "..", "..", "app", "web", "split-assets.py")


def run(assets, out):
    paths = [os.path.join(out, n) for n in ("first", "rest.data", "rest.json", "stamp")]
    r = subprocess.run([sys.executable, split, assets] + paths, capture_output=True, text=True)
    return r, paths


def files_of(root):
    return sorted(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")
                  for d, _, names in os.walk(root) for n in names)


def check(what, ok, detail=""):
    if not ok:
        sys.exit("split-assets-test: FAILED: " + what + (" (" + detail + ")" if detail else ""))
    print("ok  " + what)


def main():
    assets, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    r, (first, rest_data, rest_json, stamp) = run(assets, work)
    check("the split runs", r.returncode == 0, r.stderr.strip())
    index = json.load(open(rest_json))
    later = [f[0] for f in index["files"]]
    everything = files_of(assets)
    check("every file in exactly one part",
          sorted(files_of(first) + later) == everything and not set(files_of(first)) & set(later))
    data = open(rest_data, "rb").read()
    check("the rest's size is its index's", index["size"] == len(data))
    check("the rest's check is its bytes' CRC-32", index.get("crc32") == zlib.crc32(data))
    bad = [p for p, a, b in index["files"] if data[a:b] != open(os.path.join(assets, p), "rb").read()]
    check("each file of the rest at its byte range", not bad, ", ".join(bad))
    for needed in ("Sounds/BGM/game.ogg", "Sounds/BGM/manga.ogg", "Images/Room_Texture1.0.png"):
        check(needed + " comes later", needed in later)
    for kept in ("Images/Title_Texture.0.png", "Images/Manga_Texture.0.png", "Sounds/BGM/Title.ogg",
                 "Images/Room_Texture1.atlas.json", "Scenes/GameScene.json"):
        check(kept + " is in the first part", os.path.exists(os.path.join(first, kept)))
    check("the title and the story are shown before the rest",
          {"TitleScene", "MangaScene"} <= set(index["scenes"]))

    os.utime(stamp, (1, 1))
    r, _ = run(assets, work)
    check("a second run with nothing changed leaves the stamp", r.returncode == 0 and os.stat(stamp).st_mtime == 1)

    # A story page that draws a room's picture would be half drawn before the rest arrives.
    broken = os.path.join(work, "broken-assets")
    shutil.copytree(assets, broken)
    scene = os.path.join(broken, "Scenes", "MangaScene.json")
    text = open(scene, encoding="utf-8").read()
    open(scene, "w", encoding="utf-8").write(text.replace('"Images/Manga_Texture', '"Images/Room_Texture1', 1))
    os.makedirs(os.path.join(work, "broken-out"))
    r, _ = run(broken, os.path.join(work, "broken-out"))
    check("a story scene drawing from the rest is refused",
          r.returncode != 0 and "MangaScene" in r.stderr and "Room_Texture1" in r.stderr, r.stderr.strip())
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
