#!/usr/bin/env python3
"""Compare espeak-ng voice variants by how well their words can be told apart.

For each variant, every word of a set (numbers, letter names, letter sounds,
picture names, cheers) is spoken through the same chain as make_voices.py and
then recognised, in a quiet room and with household noise mixed in, choosing
among the words of its set only:

- English: pocketsphinx (Debian's pocketsphinx and pocketsphinx-en-us) with a
  grammar holding the set's words; a real offline recogniser.
- Every language (English too, to check the method against the recogniser):
  a template matcher. Each word is compared (MFCC + dynamic time warping)
  with the same set spoken by a panel of the other variants at three
  speeds, and counts as understood when its nearest template is its own
  word: a variant whose words sit close to the panel's same word and far
  from the set's other words scores high.

Prints one table per language: percent understood per set and condition.
Needs numpy; pocketsphinx for the English recogniser (skipped without it).

    python3 tools/voices/listen_test.py --language de --variants f1,f2,f3,f4,f5
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_voices  # noqa: E402

RATE = 16000
SPHINX_MODEL = "/usr/share/pocketsphinx/model/en-us"


def is_number(name):
    base = name.rsplit("/", 1)[-1]
    return name.startswith("Dots/n") and base[1:].isdigit()


def set_of(name):
    """The set a sound belongs to, or None for sounds no child has to tell apart."""
    if name.startswith("Dots/LetterSounds/"):
        return "letter sounds"
    if is_number(name):
        return "numbers"
    if name.startswith("Dots/"):
        return "letter names"
    if name.startswith("Things/"):
        return "pictures"
    if name.startswith("Corrects/"):
        return "cheers"
    return None


def render(entry, voice, audio, out_wav, tmp, speed_scale=1.0):
    """Speaks one entry through make_voices' chain, as 16 kHz mono WAV."""
    raw = os.path.join(tmp, "raw.wav")
    spoken = dict(entry)
    spoken["speed"] = int(round(entry.get("speed", voice["speed"]) * speed_scale))
    make_voices.speak(spoken, voice, raw)
    ogg = os.path.join(tmp, "clip.ogg")
    make_voices.finish_speech(raw, ogg, audio)
    make_voices.run(["sox", "-R", ogg, "-r", str(RATE), "-c", "1", "-b", "16", out_wav])


def household_noise(seconds, out_wav):
    # Brown noise (a fridge, traffic) with a 50 Hz hum and a little pink hiss.
    make_voices.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out_wav,
                     "synth", str(seconds), "brownnoise", "synth", str(seconds), "sine", "mix", "50",
                     "synth", str(seconds), "pinknoise", "mix", "gain", "-n", "-6"])


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    # sox writes a plain 44-byte header for 16-bit PCM.
    pos = data.find(b"data") + 8
    return np.frombuffer(data[pos:], dtype="<i2").astype(np.float32) / 32768.0


def write_wav(path, samples):
    pcm = np.clip(samples * 32768.0, -32768, 32767).astype("<i2").tobytes()
    header = b"RIFF" + (36 + len(pcm)).to_bytes(4, "little") + b"WAVEfmt " + (16).to_bytes(4, "little")
    header += (1).to_bytes(2, "little") + (1).to_bytes(2, "little") + RATE.to_bytes(4, "little")
    header += (RATE * 2).to_bytes(4, "little") + (2).to_bytes(2, "little") + (16).to_bytes(2, "little")
    with open(path, "wb") as f:
        f.write(header + b"data" + len(pcm).to_bytes(4, "little") + pcm)


def padded(clean):
    # 0.3 s of room on either side, as a word heard in a room (the recogniser needs the lead-in).
    pad = np.zeros(int(0.3 * RATE), dtype=np.float32)
    return np.concatenate([pad, clean, pad])


def with_noise(clean, noise, snr_db):
    speech = padded(clean)
    bed = np.resize(noise, speech.shape)
    gain = np.sqrt(np.mean(clean ** 2) / max(np.mean(bed ** 2), 1e-12)) / (10 ** (snr_db / 20))
    return speech + gain * bed


def mfcc(samples):
    frame, hop, nfft, nmel = 400, 160, 512, 26
    if len(samples) < frame:
        samples = np.pad(samples, (0, frame - len(samples)))
    emphasised = np.append(samples[0], samples[1:] - 0.97 * samples[:-1])
    count = 1 + (len(emphasised) - frame) // hop
    frames = np.stack([emphasised[i * hop:i * hop + frame] for i in range(count)]) * np.hamming(frame)
    power = np.abs(np.fft.rfft(frames, nfft)) ** 2 / nfft
    mel = lambda f: 2595 * np.log10(1 + f / 700.0)  # noqa: E731
    edges = 700 * (10 ** (np.linspace(mel(60), mel(RATE / 2), nmel + 2) / 2595) - 1)
    bins = np.floor((nfft + 1) * edges / RATE).astype(int)
    bank = np.zeros((nmel, nfft // 2 + 1))
    for m in range(1, nmel + 1):
        lo, mid, hi = bins[m - 1], bins[m], bins[m + 1]
        bank[m - 1, lo:mid] = (np.arange(lo, mid) - lo) / max(mid - lo, 1)
        bank[m - 1, mid:hi] = (hi - np.arange(mid, hi)) / max(hi - mid, 1)
    logmel = np.log(power @ bank.T + 1e-10)
    n = np.arange(nmel)
    dct = np.cos(np.pi / nmel * (n[:, None] + 0.5) * np.arange(1, 14)[None, :])
    coeffs = logmel @ dct
    return coeffs - coeffs.mean(axis=0)


def nearest(query, candidates):
    """Index of the candidate sequence nearest to `query` by dynamic time warping.

    All candidates are warped against the query at once, one anti-diagonal of
    the cost table at a time; each cost is normalised by both lengths.
    """
    lengths = np.array([len(c) for c in candidates])
    longest = lengths.max()
    padded = np.zeros((len(candidates), longest, query.shape[1]), dtype=np.float32)
    for k, c in enumerate(candidates):
        padded[k, :len(c)] = c
    sq = (query ** 2).sum(axis=1)[None, :, None] + (padded ** 2).sum(axis=2)[:, None, :]
    cost = np.sqrt(np.maximum(sq - 2 * np.einsum("nd,pld->pnl", query, padded), 0))
    n = len(query)
    acc = np.full((len(candidates), n + 1, longest + 1), np.inf, dtype=np.float32)
    acc[:, 0, 0] = 0
    for d in range(2, n + longest + 1):
        ii = np.arange(max(1, d - longest), min(n, d - 1) + 1)
        jj = d - ii
        best = np.minimum(np.minimum(acc[:, ii - 1, jj], acc[:, ii - 1, jj - 1]), acc[:, ii, jj - 1])
        acc[:, ii, jj] = cost[:, ii - 1, jj - 1] + best
    totals = acc[np.arange(len(candidates)), n, lengths] / (n + lengths)
    return int(np.argmin(totals))


def sphinx_recognise(wav, words, dictionary, tmp):
    grammar = os.path.join(tmp, "set.jsgf")
    alternatives = " | ".join("( %s )" % w for w in words)
    with open(grammar, "w") as f:
        f.write("#JSGF V1.0;\ngrammar set;\npublic <word> = %s;\n" % alternatives)
    res = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-jsgf", grammar, "-dict", dictionary,
                          "-hmm", os.path.join(SPHINX_MODEL, "en-us"), "-logfn", "/dev/null"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return res.stdout.decode("utf-8", "replace").strip().lower()


# What the recogniser listens for: each English sound's words in its dictionary.
LETTER_SOUND_PHONES = {
    "a": "AE", "b": "B AH", "c": "K AH", "d": "D AH", "e": "EH", "f": "F", "g": "G AH", "h": "HH AH",
    "i": "IH", "j": "JH AH", "k": "K AH", "l": "L", "m": "M", "n": "N", "o": "AA", "p": "P AH", "q": "K W AH",
    "r": "ER", "s": "S", "t": "T AH", "u": "AH", "v": "V", "w": "W AH", "x": "K S", "y": "Y AH", "z": "Z",
}
ENGLISH_NUMBER_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
                        "nineteen"]
ENGLISH_TENS = {20: "twenty", 30: "thirty", 40: "forty", 50: "fifty", 60: "sixty", 70: "seventy", 80: "eighty",
                90: "ninety"}


def english_words(name, entry):
    """The grammar words an English sound should be recognised as."""
    base = name.rsplit("/", 1)[-1]
    if name.startswith("Dots/LetterSounds/"):
        return "sound_" + base
    if is_number(name):
        n = int(base[1:])
        words = []
        if n >= 100:
            words += [ENGLISH_NUMBER_WORDS[n // 100 - 1], "hundred"]
            n %= 100
        if n >= 20:
            words.append(ENGLISH_TENS[n - n % 10])
            n %= 10
        if n:
            words.append(ENGLISH_NUMBER_WORDS[n - 1])
        return " ".join(words)
    if name.startswith("Dots/"):
        return base
    return " ".join(w.strip("!,.?'").lower() for w in entry["say"].split() if w.strip("!,.?'"))


def sphinx_dictionary(tmp):
    path = os.path.join(tmp, "words.dict")
    shutil.copy(os.path.join(SPHINX_MODEL, "cmudict-en-us.dict"), path)
    with open(path, "a") as f:
        for letter, phones in LETTER_SOUND_PHONES.items():
            f.write("sound_%s %s\n" % (letter, phones))
        f.write("you're Y UH R\n")
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--language", default="en", help="en, de, fr, es: the phrase table to read")
    ap.add_argument("--variants", default="f1,f2,f3,f4,f5", help="espeak-ng variants, comma-separated")
    ap.add_argument("--snr", type=float, default=5.0, help="speech to noise ratio of the noisy room, in dB")
    ap.add_argument("--json", help="also write the scores to this file")
    ap.add_argument("--cache", help="keep the spoken words in this folder and reuse them")
    ap.add_argument("--phrases", help="read this phrase table instead of the language's")
    ap.add_argument("--sets", help="only these sets, comma-separated (numbers, letter names, ...)")
    opts = ap.parse_args()

    table = opts.phrases or make_voices.phrase_table(opts.language)
    with open(table, encoding="utf-8") as f:
        cfg = json.load(f)
    base_voice, audio = cfg["voice"], cfg["audio"]
    language_voice = base_voice["name"].split("+")[0]
    variants = [v.strip() for v in opts.variants.split(",") if v.strip()]
    entries = [e for e in cfg["phrases"] if "synth" not in e and set_of(e["file"])]
    if opts.sets:
        chosen = {name.strip() for name in opts.sets.split(",")}
        entries = [e for e in entries if set_of(e["file"]) in chosen]
    sets = sorted({set_of(e["file"]) for e in entries})
    use_sphinx = opts.language == "en" and shutil.which("pocketsphinx_continuous") is not None

    if opts.cache:
        os.makedirs(opts.cache, exist_ok=True)
    scores = {}
    with tempfile.TemporaryDirectory() as tmp:
        noise_wav = os.path.join(tmp, "noise.wav")
        household_noise(30, noise_wav)
        noise = read_wav(noise_wav)
        dictionary = sphinx_dictionary(tmp) if use_sphinx else None
        clips = {}  # (variant, speed scale) -> {file: samples}
        for variant in variants:
            for scale in (1.0, 0.85, 1.2):
                voice = dict(base_voice, name=language_voice + "+" + variant)
                spoken = {}
                for entry in entries:
                    wav = os.path.join(tmp, "word.wav")
                    if opts.cache:
                        key = json.dumps([voice, entry, scale], sort_keys=True)
                        wav = os.path.join(opts.cache, "%08x.wav" % (zlib.crc32(key.encode()) & 0xffffffff))
                    if not os.path.exists(wav) or not opts.cache:
                        render(entry, voice, audio, wav, tmp, scale)
                    spoken[entry["file"]] = read_wav(wav)
                clips[(variant, scale)] = spoken
        features = {key: {name: mfcc(s) for name, s in spoken.items()} for key, spoken in clips.items()}
        noisy_features = {v: {name: mfcc(with_noise(s, noise, opts.snr)) for name, s in clips[(v, 1.0)].items()}
                          for v in variants}

        for variant in variants:
            row = {}
            templates = [key for key in features if key[0] != variant]
            for condition, heard in (("quiet", features[(variant, 1.0)]), ("noise", noisy_features[variant])):
                for set_name in sets:
                    names = [e["file"] for e in entries if set_of(e["file"]) == set_name]
                    if templates:  # a panel needs other variants
                        pool = [(other, features[key][other]) for key in templates for other in names]
                        right = sum(pool[nearest(heard[name], [f for _, f in pool])][0] == name for name in names)
                        row["match %s %s" % (condition, set_name)] = 100.0 * right / len(names)
                    if use_sphinx:
                        words = {n: english_words(n, e) for e in entries for n in [e["file"]] if n in names}
                        right = 0
                        for name in names:
                            wav = os.path.join(tmp, "heard.wav")
                            samples = clips[(variant, 1.0)][name]
                            write_wav(wav, padded(samples) if condition == "quiet" else with_noise(samples, noise, opts.snr))
                            right += sphinx_recognise(wav, sorted(set(words.values())), dictionary, tmp) == words[name]
                        row["sphinx %s %s" % (condition, set_name)] = 100.0 * right / len(names)
            scores[variant] = row
            print("%s+%s: %s" % (language_voice, variant,
                                 ", ".join("%s %.0f" % (k, v) for k, v in sorted(row.items()))), flush=True)

    columns = sorted({k for row in scores.values() for k in row})
    for method in ("sphinx", "match"):
        keys = [c for c in columns if c.startswith(method)]
        if not keys:
            continue
        print("\n%s (%% understood; q = quiet, n = noise %.0f dB)" % (method, opts.snr))
        print("%-10s" % "variant" + "".join("%18s" % (k.split(" ", 2)[2][:13] + " " + k.split()[1][0]) for k in keys)
              + "%9s" % "mean")
        for variant, row in scores.items():
            means = [row[k] for k in keys if "letter sounds" not in k] or [row[k] for k in keys]
            print("%-10s" % variant + "".join("%18.0f" % row[k] for k in keys) + "%9.1f" % np.mean(means))
    if opts.json:
        with open(opts.json, "w") as f:
            json.dump(scores, f, indent=1, sort_keys=True)


if __name__ == "__main__":
    main()
