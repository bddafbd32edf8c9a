#!/usr/bin/env python3
"""Generate the game's voice lines and UI clicks as Ogg Vorbis files.

Reads one phrase table per language (tools/voices/phrases.json for English,
phrases_<code>.json for the others) and writes assets/<out>/<file>.ogg using
espeak-ng (speech) and sox (levelling, trimming, fades, synth clicks); <out>
is the table's "out" folder (Sounds, Sounds_de, ...). The interface clicks
(the English table's synth entries) go into every language's folder, so each
folder holds everything the game plays. Run from anywhere; paths are
resolved from this file's location.
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ENGLISH_PHRASES = os.path.join(HERE, "phrases.json")
DEFAULT_OUT = os.path.join(REPO, "assets")


def phrase_table(language):
    """The phrase table of a language code ("en", "de", ...)."""
    return ENGLISH_PHRASES if language == "en" else os.path.join(HERE, "phrases_%s.json" % language)


def languages():
    """Every language that has a phrase table, English first."""
    others = sorted(os.path.basename(p)[len("phrases_"):-len(".json")]
                    for p in glob.glob(os.path.join(HERE, "phrases_*.json")))
    return ["en"] + others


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
    trimmed = wav[:-4] + "-trim.wav"
    # -R fixes sox's random seeds so reruns give the same audio.
    # Normalise before trimming so the threshold is relative to the peak;
    # quiet consonants ("fff", "mmm") would otherwise be trimmed away.
    # The end needs 20 ms above the threshold, not 5: a fading vowel's last
    # flickers would otherwise keep a near-silent tail.
    run(["sox", "-R", wav, "-r", str(audio["rate"]), "-c", "1", trimmed,
         "norm", "-1",
         "silence", "1", "0.005", thr,
         "reverse", "silence", "1", "0.02", thr, "reverse"])
    # Second pass: fade needs a known length, which silence hides. A very
    # short sound ("t@") gets shorter fades, so that they do not overlap.
    seconds = float(subprocess.run(["sox", "--i", "-D", trimmed], stdout=subprocess.PIPE,
                                   check=True).stdout.decode().strip())
    fade = "%.4f" % min(float(audio["fade_s"]), seconds / 3)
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


def load_table(path):
    with open(path, encoding="utf-8") as f:
        cfg = json.load(f)
    if path != ENGLISH_PHRASES:
        # The clicks are the same in every language.
        with open(ENGLISH_PHRASES, encoding="utf-8") as f:
            own = {e["file"] for e in cfg["phrases"]}
            cfg["phrases"] += [e for e in json.load(f)["phrases"] if "synth" in e and e["file"] not in own]
    return cfg


def make_table(cfg, out_root, filters, tmp):
    voice, audio = cfg["voice"], cfg["audio"]
    out_dir = os.path.join(out_root, cfg["out"])
    wav = os.path.join(tmp, "speech.wav")
    seen = set()
    count = total = 0
    for entry in cfg["phrases"]:
        name = entry["file"]
        if name in seen:
            raise SystemExit("duplicate entry in %s: %s" % (cfg["out"], name))
        seen.add(name)
        if not wanted(name, filters):
            continue
        out = os.path.join(out_dir, *name.split("/")) + ".ogg"
        os.makedirs(os.path.dirname(out), exist_ok=True)
        if "synth" in entry:
            make_synth(entry, out, audio)
        else:
            speak(entry, voice, wav)
            finish_speech(wav, out, audio)
        count += 1
        total += os.path.getsize(out)
    return count, total


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--language", action="append", default=[],
                    help="language code to make (en, de, ...; repeatable); default: every table")
    ap.add_argument("--phrases", help="read this phrase table instead (one language)")
    ap.add_argument("--out", default=DEFAULT_OUT,
                    help="folder that holds the sound folders (default: assets/)")
    ap.add_argument("--only", action="append", default=[],
                    help="file or folder to make, e.g. Dots/n1 or Corrects "
                         "(repeatable)")
    opts = ap.parse_args()

    for tool in ("espeak-ng", "sox"):
        if shutil.which(tool) is None:
            raise SystemExit(tool + " not found; see tools/voices/README.md")

    tables = [opts.phrases] if opts.phrases else [phrase_table(code) for code in (opts.language or languages())]
    count = total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for table in tables:
            if not os.path.exists(table):
                raise SystemExit("no phrase table " + os.path.relpath(table))
            made, size = make_table(load_table(table), opts.out, opts.only, tmp)
            count += made
            total += size

    if opts.only and count == 0:
        raise SystemExit("nothing matched --only " + " ".join(opts.only))
    print("make_voices: %d files in %d language(s), %.1f KB in %s"
          % (count, len(tables), total / 1024.0, os.path.relpath(opts.out)))


if __name__ == "__main__":
    main()
