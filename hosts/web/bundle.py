#!/usr/bin/env python3
"""Lays out the web bundle: the page, the WebAssembly module, the fonts (cut down to the letters
the app's texts use), the icons, every asset the app reads, the files of the first frame once
more as one file (start.pack) and those of the game scene too (game.pack), the list of files with
the stage each is wanted in (files.json),
and the service worker named after the build.

Pictures and sounds are sent compressed in forms every current browser decodes itself: pictures
as WebP (cwebp), sounds as Opus (opusenc). The page decodes each as it arrives and writes what
the app reads under the file's own name (see page/files.js); the desktop keeps its PNG and WAV.

    bundle.py OUT --module DIR --page DIR --assets DIR --generated DIR --fonts F1 F2 [--texts DIR...]
"""
import argparse
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import wave
from concurrent.futures import ThreadPoolExecutor

# When a file is wanted: 0 before the first frame (what the start-up scene reads as it is built:
# the shipped data and the pictures of the loading screen and of the pop-ups built with it),
# 1 before the game scene is built (what it reads as it is built), fetched in the background
# after the first frame while the loading screen runs; 2 in the background once those are in
# (the music, which plays when it arrives, the colour wheel of the stun view, the full-screen
# ads' pictures); 3 (every other file: the weapons' pictures in hand, their shots' effects and
# their sounds) when the app asks for it (a list fetches those of the entries it shows).
STAGES = [
    (0, ["assets/*", "generated-assets/Textures/UI/loading_*", "generated-assets/Textures/UI/logo.png",
         "generated-assets/Textures/UI/popup.png", "generated-assets/Textures/UI/no_internet.png",
         "generated-assets/Textures/UI/list_item_bg.png", "generated-assets/Textures/UI/button_primary.png",
         "generated-assets/Textures/UI/button_neutral.png", "generated-assets/Textures/UI/star_*",
         "generated-assets/Textures/UI/language_*", "generated-assets/Textures/UI/ad_badge.png",
         "generated-assets/Textures/UI/close_icon.png"]),
    (2, ["generated-assets/Sounds/Music/*", "generated-assets/Textures/Effects/color_wheel.png",
         "generated-assets/Textures/Ads/house_interstitial_*", "generated-assets/Textures/Ads/house_rewarded_*",
         "generated-assets/Textures/Ads/house_banner_*"]),
    (1, ["generated-assets/Textures/UI/*", "generated-assets/Textures/Ads/house_native_*",
         "generated-assets/Sounds/Effects/*", "generated-assets/Textures/Guns/*_icon.png",
         "generated-assets/Textures/CrossTraffic/*", "generated-assets/Textures/Effects/spark.png",
         "generated-assets/Textures/Ads/house_app_open.png", "generated-assets/manifest.json"]),
]
# The first banner is shown as soon as the loading screen ends.
FIRST_BANNER = "generated-assets/Textures/Ads/house_banner_1.png"
# cwebp's quality (of 100) for the colours; the alpha channel stays lossless.
WEBP_QUALITY = "75"
# opusenc's bit rate in kbit/s, for the app's mono sounds.
OPUS_KBITS = "48"
# The letters every font keeps whatever the texts hold: printable ASCII and Latin-1 (numbers,
# percentages, names typed anywhere), the common punctuation, the joiners and the dotted circle
# of Devanagari's shaping. Of Devanagari only the letters the texts use are kept: the subsetter
# keeps the conjuncts and vowel forms the shaping makes of them.
KEPT_LETTERS = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+200C-200D,U+25CC"
PAGE = ["index.html", "boot.js", "painter.js", "audio.js", "device.js", "files.js", "decoder.js", "writer.js",
        "back.js", "manifest.webmanifest"]
ICON_ART = "generated-assets/Textures/UI/logo.png"
# The files of a stage that come as one file, by stage.
PACKS = {0: "start.pack", 1: "game.pack"}


def stage_of(path):
    if path == FIRST_BANNER:
        return 1
    for stage, patterns in STAGES:
        if any(fnmatch.fnmatch(path, pattern) for pattern in patterns):
            return stage
    return 3


def compress(out, path):
    """Writes the compressed form of the bundle's file `path` in its place: answers the entry of
    files.json, [sent as, size, stage, read as (, sample rate)]; other files are sent as they are."""
    source = os.path.join(out, path)
    stem, ext = os.path.splitext(path)
    if ext == ".png":
        sent = stem + ".webp"
        subprocess.run(["cwebp", "-quiet", "-q", WEBP_QUALITY, "-m", "6", source, "-o",
                        os.path.join(out, sent)], check=True)
        extra = []
    elif ext == ".wav":
        sent = stem + ".opus"
        with wave.open(source) as w:
            rate = w.getframerate()
        subprocess.run(["opusenc", "--quiet", "--bitrate", OPUS_KBITS, source, os.path.join(out, sent)], check=True)
        extra = [rate]
    else:
        return [path, os.path.getsize(source), stage_of(path)]
    os.remove(source)
    return [sent, os.path.getsize(os.path.join(out, sent)), stage_of(path), path] + extra


def letters_of(folders):
    """Every letter of the app's texts: its data and translations, and the strings of its code."""
    found = set()
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if os.path.splitext(name)[1] in (".json", ".txt", ".cpp", ".h"):
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        found |= set(f.read())
    return "".join(sorted(c for c in found if c.isprintable()))


def subset_font(font, target, letters):
    """The font cut down to `letters` and KEPT_LETTERS, with its shaping tables, as WOFF2."""
    with open(target + ".letters", "w", encoding="utf-8") as f:
        f.write(letters)
    subprocess.run(["pyftsubset", font, "--text-file=" + target + ".letters", "--unicodes=" + KEPT_LETTERS,
                    "--layout-features=*", "--flavor=woff2", "--output-file=" + target], check=True)
    os.remove(target + ".letters")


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
    parser.add_argument("--texts", nargs="*", default=[], help="folders whose texts the fonts must draw")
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
    letters = letters_of([args.assets, args.generated] + args.texts)
    for font in args.fonts:
        name = "fonts/" + os.path.splitext(os.path.basename(font))[0] + ".woff2"
        subset_font(font, os.path.join(out, name), letters)
        shell.append(name)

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

    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        listed = list(pool.map(lambda path: compress(out, path), files))
    files = [entry[0] for entry in listed]
    # The files of the first frame, and those of the game scene, also go as one file each, one
    # after the other in the list's order, so that each stage comes in one request (a round trip
    # of a mobile network costs as much as 30 KB). A pack is gzipped (its texts, the weapons'
    # manifest among them, shrink to a tenth) and the page unzips it itself, whatever the server.
    for wanted, name in PACKS.items():
        with open(os.path.join(out, name), "wb") as raw, gzip.GzipFile(None, "wb", 9, raw, mtime=0) as pack:
            for path, _, stage, *_ in listed:
                if stage == wanted:
                    with open(os.path.join(out, path), "rb") as f:
                        pack.write(f.read())
        shell.append(name)
    build = hashlib.sha256()
    for path in sorted(shell + files):
        build.update(path.encode())
        with open(os.path.join(out, path), "rb") as f:
            build.update(hashlib.sha256(f.read()).digest())
    build_id = build.hexdigest()[:16]
    with open(os.path.join(out, "files.json"), "w") as f:
        json.dump({"build": build_id, "shell": shell, "packs": PACKS, "files": listed}, f, separators=(",", ":"))
    with open(os.path.join(args.page, "sw.js")) as f:
        worker = f.read().replace("@BUILD@", build_id)
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    total = sum(os.path.getsize(os.path.join(root, n)) for root, _, names in os.walk(out) for n in names)
    print("bundle: %s, %d files, %.1f MiB, build %s" % (out, len(files) + len(shell) + 2, total / 1048576, build_id))


if __name__ == "__main__":
    sys.exit(main())
