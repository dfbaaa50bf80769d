#!/usr/bin/python3
"""How well an offline recogniser hears the pack's spoken clips.

Every spoken clip is decoded, then recognised by pocketsphinx against a grammar that allows exactly
one of the pack's spoken texts, under several listening conditions: the clip as it is, the clip in
steady noise at a fixed level (so a quiet clip suffers as it would in a room), and the clip with half
a second of silence on both sides. A clip is heard right when the recogniser picks its own text or
one said with the same sounds ("b" for "bee").
Prints the share heard right overall, for the letter names and for a list of weak words, per
condition, and the clips heard wrong.

    bench/recognise.py [PACK_DIR] [--content DIR] [--json OUT]

Installs its tools from Debian when they are missing; they are the bench's only, not the build's:
pocketsphinx and pocketsphinx-en-us 0.8+5prealpha+1-15 (BSD-style licence; the model's dictionary
gives the pronunciations) and sox 14.4.2+git20190427-3.5 (GPL-2+/LGPL-2.1+) to decode the clips.
"""
import argparse
import array
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import wave

TOOLS = ["pocketsphinx", "pocketsphinx-en-us", "sox"]
MODEL = "/usr/share/pocketsphinx/model/en-us"
RATE = 16000
NOISE_RMS = 0.008  # about -42 dBFS, some 24 dB under the clips' speaking level
PADDING = 0.5     # seconds of silence each side
# The words that failed most often on the pack before the clips were rendered more clearly.
WEAK = ["bee", "egg", "fish", "coin", "moon", "boat", "book", "cheese", "chef", "chick", "door", "kiwi",
        "peach", "peas", "vest"]
WEAK_LETTERS = ["a", "b", "c", "e", "g", "k", "o", "p", "s", "z"]
# Words the model's dictionary lacks.
EXTRA_PRONUNCIATIONS = {"eff": "EH F"}


def install_tools():
    missing = [p for p in TOOLS if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                                   text=True).stdout.find("ok installed") < 0]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-o", "DPkg::Lock::Timeout=900",
                           "install", "-y", "-q"] + missing, check=True)


def spoken_clips(content_dir):
    """(id, text) of every spoken clip in the recipes, in pack order."""
    with open(os.path.join(content_dir, "pack.json")) as f:
        manifest = json.load(f)
    clips = []
    for name in manifest["recipes"]:
        with open(os.path.join(content_dir, name)) as f:
            recipes = json.load(f)
        defaults = recipes.get("defaults", {})
        for entry in recipes.get("clips", []):
            merged = dict(defaults, **entry)
            if "say" in merged and "file" not in merged:
                clips.append((merged["id"], " ".join(re.sub(r"[^a-z' ]", " ", merged["say"].lower()).split())))
    return clips


def clip_files(pack_dir):
    with open(os.path.join(pack_dir, "pack.json")) as f:
        return {c["id"]: os.path.join(pack_dir, c["file"]) for c in json.load(f)["clips"]}


def read_samples(path):
    with wave.open(path) as w:
        data = array.array("h", w.readframes(w.getnframes()))
    return [s / 32768 for s in data]


def write_samples(path, samples):
    data = array.array("h", (max(-32768, min(32767, int(round(s * 32768)))) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def with_noise(samples, seed):
    rng = random.Random(seed)
    scale = NOISE_RMS * 3 ** 0.5  # uniform noise of this RMS
    return [s + rng.uniform(-scale, scale) for s in samples]


def with_padding(samples):
    pad = [0.0] * int(PADDING * RATE)
    return pad + samples + pad


CONDITIONS = {
    "clean": lambda samples, seed: samples,
    "noise": with_noise,
    "padded": lambda samples, seed: with_padding(samples),
}


def write_grammar(folder, texts):
    words = sorted({w for t in texts for w in t.split()})
    pronunciations = dict(EXTRA_PRONUNCIATIONS)
    with open(os.path.join(MODEL, "cmudict-en-us.dict")) as f:
        for line in f:
            word, _, phones = line.strip().partition(" ")
            if word in words and word not in pronunciations:
                pronunciations[word] = phones
    unknown = [w for w in words if w not in pronunciations]
    if unknown:
        sys.exit("no pronunciation for: " + " ".join(unknown))
    with open(os.path.join(folder, "words.dic"), "w") as f:
        for w in words:
            f.write(f"{w} {pronunciations[w]}\n")
    with open(os.path.join(folder, "words.gram"), "w") as f:
        f.write("#JSGF V1.0;\ngrammar words;\npublic <word> = " + " | ".join(sorted(set(texts))) + ";\n")
    return pronunciations


def sounds_of(text, pronunciations):
    """A text as the phones it is said with, so that "b" and "bee" are the same answer."""
    return " ".join(pronunciations.get(w, "?") for w in text.split())


def recognise(folder, names):
    """The text pocketsphinx hears in each folder/<name>.wav."""
    with open(os.path.join(folder, "list.ctl"), "w") as f:
        f.write("".join(n + "\n" for n in names))
    hyp = os.path.join(folder, "out.hyp")
    subprocess.run(["pocketsphinx_batch", "-hmm", os.path.join(MODEL, "en-us"), "-dict",
                    os.path.join(folder, "..", "words.dic"), "-jsgf", os.path.join(folder, "..", "words.gram"),
                    "-ctl", os.path.join(folder, "list.ctl"), "-cepdir", folder, "-cepext", ".wav", "-adcin", "yes",
                    "-adchdr", "44", "-cmn", "batch", "-hyp", hyp, "-logfn", os.path.join(folder, "log")], check=True)
    heard = {}
    with open(hyp) as f:
        for line in f:
            text, _, rest = line.rstrip().rpartition(" (")
            heard[rest.split()[0]] = text.strip().lower()
    return heard


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("pack", nargs="?", default=os.path.join(here, "..", "build", "assets"))
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--json", help="also write the figures and every clip's result here")
    args = parser.parse_args()
    install_tools()
    clips = spoken_clips(args.content)
    files = clip_files(args.pack)
    clips = [(i, t) for i, t in clips if i in files]
    work = tempfile.mkdtemp()
    try:
        pronunciations = write_grammar(work, [t for _, t in clips])
        names = {}
        source = os.path.join(work, "source")
        os.makedirs(source)
        for n, (clip_id, _) in enumerate(clips):
            names[clip_id] = f"c{n}"
            subprocess.run(["sox", "-D", files[clip_id], "-r", str(RATE), "-c", "1", "-b", "16",
                            os.path.join(source, f"c{n}.wav")], check=True)
        results = {}
        for condition, change in CONDITIONS.items():
            folder = os.path.join(work, condition)
            os.makedirs(folder)
            for n, (clip_id, _) in enumerate(clips):
                samples = read_samples(os.path.join(source, f"c{n}.wav"))
                write_samples(os.path.join(folder, f"c{n}.wav"), change(samples, n))
            heard = recognise(folder, [names[i] for i, _ in clips])
            results[condition] = {i: heard.get(names[i], "") for i, _ in clips}
    finally:
        shutil.rmtree(work)

    groups = {
        "overall": [i for i, _ in clips],
        "letters": [i for i, _ in clips if i.startswith("letters/")],
        "weak words": [f"words/{w}" for w in WEAK if f"words/{w}" in files],
        "weak letters": [f"letters/{ord(c) - ord('a')}" for c in WEAK_LETTERS],
    }
    text_of = dict(clips)

    def right(condition, clip_id):
        return sounds_of(results[condition][clip_id], pronunciations) == sounds_of(text_of[clip_id], pronunciations)

    figures = {}
    print(f"{'condition':<10}" + "".join(f"{g:>16}" for g in groups))
    for condition, heard in results.items():
        row = {}
        for group, ids in groups.items():
            row[group] = 100.0 * sum(right(condition, i) for i in ids) / len(ids)
        figures[condition] = row
        print(f"{condition:<10}" + "".join(f"{row[g]:>15.1f}%" for g in groups))
    together = {g: sum(figures[c][g] for c in results) / len(results) for g in groups}
    print(f"{'all three':<10}" + "".join(f"{together[g]:>15.1f}%" for g in groups))
    wrong = {}
    for condition, heard in results.items():
        for i, _ in clips:
            if not right(condition, i):
                wrong.setdefault(i, []).append(f"{condition}: \"{heard[i]}\"")
    print(f"\nheard wrong ({len(wrong)} clips):")
    for i, what in wrong.items():
        print(f"  {i} (\"{text_of[i]}\"): " + ", ".join(what))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"figures": figures, "together": together, "heard": results,
                       "right": {c: {i: right(c, i) for i, _ in clips} for c in results}}, f, indent=1)


if __name__ == "__main__":
    main()
