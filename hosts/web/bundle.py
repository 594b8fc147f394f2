#!/usr/bin/env python3
"""Lays out the web bundle: the page, the WebAssembly module, the fonts, the icons, every asset
the app reads, the files of the first frame once more as one file (start.pack), the list of files
with the stage each is wanted in (files.json), and the service worker named after the build.

    bundle.py OUT --module DIR --page DIR --assets DIR --generated DIR [--fonts F1 F2]
"""
import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys

# When a file is wanted: 0 before the first frame (what the start-up scene reads as it is built:
# the shipped data and the pictures of the loading screen and of the pop-ups built with it),
# 1 before the first step of the game clock (what the game scene reads as it is built), fetched in
# the background after the first frame; 2 (every other file: the weapons' pictures in hand and
# sounds, the full-screen ads) only when the app first reads it.
STAGES = [
    (0, ["assets/*", "generated-assets/Textures/UI/loading_*", "generated-assets/Textures/UI/logo.png",
         "generated-assets/Textures/UI/popup.png", "generated-assets/Textures/UI/no_internet.png",
         "generated-assets/Textures/UI/list_item_bg.png", "generated-assets/Textures/UI/button_primary.png",
         "generated-assets/Textures/UI/button_neutral.png", "generated-assets/Textures/UI/star_*",
         "generated-assets/Textures/UI/language_*"]),
    (1, ["generated-assets/Textures/UI/*", "generated-assets/Textures/Ads/house_native_*",
         "generated-assets/Sounds/Effects/*", "generated-assets/Textures/Guns/*_icon.png", "generated-assets/Sounds/Music/*",
         "generated-assets/Textures/CrossTraffic/*", "generated-assets/Textures/Effects/*",
         "generated-assets/Textures/Ads/house_app_open.png", "generated-assets/Textures/Ads/house_banner_1.png"]),
]
PAGE = ["index.html", "boot.js", "painter.js", "audio.js", "device.js", "files.js", "writer.js", "back.js", "manifest.webmanifest"]
ICON_ART = "generated-assets/Textures/UI/logo.png"
PACK = "start.pack"


def stage_of(path):
    for stage, patterns in STAGES:
        if any(fnmatch.fnmatch(path, pattern) for pattern in patterns):
            return stage
    return 2


def copy_tree(source, out, prefix, skip):
    copied = []
    for root, _, names in os.walk(source):
        for name in sorted(names):
            if name in skip:
                continue
            full = os.path.join(root, name)
            relative = prefix + "/" + os.path.relpath(full, source).replace(os.sep, "/")
            target = os.path.join(out, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(full, target)
            copied.append(relative)
    return sorted(copied)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--module", required=True, help="folder holding gunsim.js and gunsim.wasm")
    parser.add_argument("--page", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--generated", required=True)
    parser.add_argument("--fonts", nargs="+", required=True)
    args = parser.parse_args()

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    shell = []
    for name in PAGE:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(out, name))
        shell.append(name)
    for name in ("gunsim.js", "gunsim.wasm"):
        shutil.copyfile(os.path.join(args.module, name), os.path.join(out, name))
        shell.append(name)
    os.makedirs(os.path.join(out, "fonts"))
    for font in args.fonts:
        shutil.copyfile(font, os.path.join(out, "fonts", os.path.basename(font)))
        shell.append("fonts/" + os.path.basename(font))

    files = copy_tree(args.assets, out, "assets", {"README.md"})
    files += copy_tree(args.generated, out, "generated-assets", {".stamp"})
    os.makedirs(os.path.join(out, "icons"))
    # The logo on the app's background colour, as a square launcher icon: at 80 % of the side for
    # "any", and at 56 % for "maskable", inside the circle of 80 % a launcher's mask always keeps.
    for name, share in (("icon", 80), ("maskable", 56)):
        for size in (192, 512):
            icon = "icons/%s-%d.png" % (name, size)
            subprocess.run(["convert", os.path.join(out, ICON_ART), "-background", "#101218", "-gravity", "center",
                            "-resize", "%dx%d" % (size * share // 100, size * share // 100),
                            "-extent", "%dx%d" % (size, size), os.path.join(out, icon)], check=True)
            shell.append(icon)
    shutil.copyfile(os.path.join(args.assets, "remote_config.json"), os.path.join(out, "remote_config.json"))
    shell.append("remote_config.json")

    listed = [[path, os.path.getsize(os.path.join(out, path)), stage_of(path)] for path in files]
    # The files of the first frame also go as one file, one after the other in the list's order,
    # so that they come in one request.
    with open(os.path.join(out, PACK), "wb") as pack:
        for path, _, stage in listed:
            if stage == 0:
                with open(os.path.join(out, path), "rb") as f:
                    pack.write(f.read())
    shell.append(PACK)
    build = hashlib.sha256()
    for path in sorted(shell + files):
        build.update(path.encode())
        with open(os.path.join(out, path), "rb") as f:
            build.update(hashlib.sha256(f.read()).digest())
    build_id = build.hexdigest()[:16]
    with open(os.path.join(out, "files.json"), "w") as f:
        json.dump({"build": build_id, "shell": shell, "pack": PACK, "files": listed}, f, separators=(",", ":"))
    with open(os.path.join(args.page, "sw.js")) as f:
        worker = f.read().replace("@BUILD@", build_id)
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    total = sum(os.path.getsize(os.path.join(root, n)) for root, _, names in os.walk(out) for n in names)
    print("bundle: %s, %d files, %.1f MiB, build %s" % (out, len(files) + len(shell) + 2, total / 1048576, build_id))


if __name__ == "__main__":
    sys.exit(main())
