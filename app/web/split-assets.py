#!/usr/bin/env python3
"""Splits a desktop build's assets folder into the web build's two downloads.

    split-assets.py ASSETS FIRST_DIR REST_DATA REST_INDEX STAMP

The first download (FIRST_DIR, packed into midnight-ward.data and fetched before main()) holds
what the engine's start and the scenes in SCENES_FIRST need: every scene, template, table,
font and effect, and the pictures of the title and the story. The rest (REST_DATA, one file
of the bytes of each file in turn) is fetched by the page once the title shows: the game and
story music and the pictures of the rooms, items, hints and ending. REST_INDEX (JSON) names
each file of the rest with its byte range, and the scenes that can be shown before it is there.

The story's music is in the rest: it starts when it arrives. A scene of SCENES_FIRST that
draws from an atlas whose pages are in the rest is refused here, so the split cannot leave a
scene half drawn. FIRST_DIR is brought up to date in place, and STAMP touched only when a
file in it changed, so the game is linked again only then.
"""
import fnmatch
import json
import os
import re
import shutil
import sys
import zlib

# Files fetched while the title shows (paths inside the assets folder).
LATER = [
    "Sounds/BGM/game.ogg",
    "Sounds/BGM/manga.ogg",
    "Images/Room_Texture*.png",
    "Images/Item_Texture*.png",
    "Images/Hint_Texture*.png",
    "Images/Clear_Texture*.png",
]
# Scenes shown before the rest is there: their pictures are all in the first download.
SCENES_FIRST = ["BootScene", "TitleScene", "MangaScene"]


def files_of(root):
    out = []
    for folder, _, names in os.walk(root):
        for n in names:
            out.append(os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/"))
    return sorted(out)


def later(path):
    return any(fnmatch.fnmatchcase(path, p) for p in LATER)


def atlases_used(assets, scene):
    """The atlases ("Images/Title_Texture") a scene and the templates it names draw from."""
    seen, todo, atlases = set(), ["Scenes/" + scene + ".json"], set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        try:
            with open(os.path.join(assets, path), encoding="utf-8") as f:
                text = f.read()
        except OSError:
            continue
        atlases.update(re.findall(r'"(Images/[A-Za-z0-9_]+)', text))
        todo.extend(p + ".json" for p in re.findall(r'"(Prefabs/[A-Za-z0-9_/()]+)', text))
    return atlases


def same(a, b):
    try:
        sa, sb = os.stat(a), os.stat(b)
    except OSError:
        return False
    if sa.st_size != sb.st_size:
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    assets, first, rest_data, rest_index, stamp = sys.argv[1:]
    files = files_of(assets)
    rest = [f for f in files if later(f)]
    for pattern in LATER:
        if not any(fnmatch.fnmatchcase(f, pattern) for f in files):
            sys.exit("split-assets: no file of %s matches %s" % (assets, pattern))
    for scene in SCENES_FIRST:
        for atlas in sorted(atlases_used(assets, scene)):
            pages = [f for f in rest if f.startswith(atlas + ".") and f.endswith(".png")]
            if pages:
                sys.exit("split-assets: %s draws from %s, whose pages are fetched later (%s)"
                         % (scene, atlas, ", ".join(pages)))

    changed = False
    keep = set(f for f in files if not later(f))
    for f in keep:
        src, dst = os.path.join(assets, f), os.path.join(first, f)
        if same(src, dst):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        changed = True
    if os.path.isdir(first):
        for f in files_of(first):
            if f not in keep:
                os.remove(os.path.join(first, f))
                changed = True

    index, at, crc = [], 0, 0
    tmp = rest_data + ".tmp"
    with open(tmp, "wb") as out:
        for f in rest:
            with open(os.path.join(assets, f), "rb") as src:
                data = src.read()
            out.write(data)
            crc = zlib.crc32(data, crc)
            index.append([f, at, at + len(data)])
            at += len(data)
    os.replace(tmp, rest_data)
    # The page checks the download against the CRC-32 before it writes a file of it: a download
    # of the right size with damaged bytes is refused and fetched again, never mounted.
    with open(rest_index, "w", encoding="utf-8") as out:
        json.dump({"file": os.path.basename(rest_data), "size": at, "crc32": crc, "files": index,
                   "scenes": SCENES_FIRST}, out, separators=(",", ":"))
    if changed or not os.path.exists(stamp):
        with open(stamp, "w", encoding="utf-8") as out:
            out.write("%d files in the first download, %d later\n" % (len(keep), len(rest)))


if __name__ == "__main__":
    main()
