#!/usr/bin/env python3
"""Generate the game's voice lines and UI clicks as Ogg Vorbis files.

Reads tools/voices/phrases.json and writes assets/Sounds/<file>.ogg using
espeak-ng (speech) and sox (levelling, trimming, fades, synth clicks).
Run from anywhere; paths are resolved from this file's location.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_PHRASES = os.path.join(HERE, "phrases.json")
DEFAULT_OUT = os.path.join(REPO, "assets", "Sounds")


def run(args, stdin=None):
    res = subprocess.run(args, input=stdin, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    if res.returncode != 0:
        sys.stderr.write(res.stderr.decode("utf-8", "replace"))
        raise SystemExit("failed: " + " ".join(args))


def speak(entry, voice, wav):
    args = ["espeak-ng", "-v", voice["name"],
            "-s", str(entry.get("speed", voice["speed"])),
            "-p", str(entry.get("pitch", voice["pitch"])),
            "-a", str(entry.get("amplitude", voice["amplitude"])),
            "-w", wav, "--stdin"]
    if entry.get("ssml"):
        args.insert(1, "-m")
    # Text goes through stdin so nothing in it can be taken for an option.
    run(args, stdin=entry["say"].encode("utf-8"))


def finish_speech(wav, out, audio):
    thr = audio["silence_threshold"]
    fade = str(audio["fade_s"])
    trimmed = wav[:-4] + "-trim.wav"
    # -R fixes sox's random seeds so reruns give the same audio.
    # Normalise before trimming so the threshold is relative to the peak;
    # quiet consonants ("fff", "mmm") would otherwise be trimmed away.
    run(["sox", "-R", wav, "-r", str(audio["rate"]), "-c", "1", trimmed,
         "norm", "-1",
         "silence", "1", "0.005", thr,
         "reverse", "silence", "1", "0.005", thr, "reverse"])
    # Second pass: fade needs a known length, which silence hides.
    run(["sox", "-R", trimmed, "-C", str(audio["quality"]), out,
         "fade", "t", fade, "-0", fade,
         "norm", str(audio["level_db"])])


def make_synth(entry, out, audio):
    run(["sox", "-R", "-n", "-r", str(audio["rate"]), "-c", "1",
         "-C", str(audio["quality"]), out]
        + entry["synth"]
        + ["norm", str(entry.get("gain", audio["level_db"]))])


def wanted(name, filters):
    if not filters:
        return True
    return any(name == f or name.startswith(f.rstrip("/") + "/") for f in filters)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--phrases", default=DEFAULT_PHRASES)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--only", action="append", default=[],
                    help="file or folder to make, e.g. Dots/n1 or Corrects "
                         "(repeatable)")
    opts = ap.parse_args()

    for tool in ("espeak-ng", "sox"):
        if shutil.which(tool) is None:
            raise SystemExit(tool + " not found; see tools/voices/README.md")

    with open(opts.phrases, encoding="utf-8") as f:
        cfg = json.load(f)
    voice, audio = cfg["voice"], cfg["audio"]

    seen = set()
    count = total = 0
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "speech.wav")
        for entry in cfg["phrases"]:
            name = entry["file"]
            if name in seen:
                raise SystemExit("duplicate entry: " + name)
            seen.add(name)
            if not wanted(name, opts.only):
                continue
            out = os.path.join(opts.out, *name.split("/")) + ".ogg"
            os.makedirs(os.path.dirname(out), exist_ok=True)
            if "synth" in entry:
                make_synth(entry, out, audio)
            else:
                speak(entry, voice, wav)
                finish_speech(wav, out, audio)
            count += 1
            total += os.path.getsize(out)

    if opts.only and count == 0:
        raise SystemExit("nothing matched --only " + " ".join(opts.only))
    print("make_voices: %d files, %.1f KB in %s"
          % (count, total / 1024.0, os.path.relpath(opts.out)))


if __name__ == "__main__":
    main()
