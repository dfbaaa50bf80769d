#!/usr/bin/python3
"""How well an open listener hears the pack's spoken clips.

Every spoken clip is transcribed by Whisper with no grammar and no word list (English, the transcribe
task, no timestamps, greedy decoding), so a word counts only when it stands out among all of English.
Each clip is heard under three conditions, each with 0.3 s of silence before and after the words:
  clean  the clip alone;
  music  the pack's own music loop under it, at --music-volume of the words' volume (the music
         player's volume with the words at 1), from a different point of the loop for every clip;
  noise  steady pink noise at --noise-level dBFS, a room's hum, the same level for every clip, so a
         quiet clip suffers as it would in a room.
A clip is heard right when its normalised transcript is its text or sounds the same ("b" or "be" for
"bee", "pair" for "pear", "2" for "two"); see HOMOPHONES.

    bench/listen.py [PACK_DIR] [--content DIR] [--model small|base|tiny] [--music-volume 0.2]
                    [--json OUT] [--audio DIR] [--threads 8]
    bench/listen.py --compare BEFORE AFTER      each a --json output or a pack folder to hear
    bench/listen.py --test                      the judge's own tests

Prints the share heard right overall and by category (the first part of the clip's id), per
condition, and every clip heard wrong with what was heard. Transcripts are cached by model revision,
condition and the clip's file and mixed samples (in ~/.cache/sprout/listen), so a second run over an
unchanged pack takes seconds. The default is openai/whisper-small: its first run over the whole pack
(286 clips, 858 transcripts) takes about 12 minutes on 8 threads, in workers of 2 threads each;
--model base takes about a quarter of that and hears less well.

Runs in its own virtual environment (~/.cache/sprout/listen-venv), made on first use from
bench/listen-requirements.txt with pinned versions and hashes, for CPython 3.11 on Linux x86_64.
What it installs and downloads, and their licences:
  numpy 2.4.6 (BSD-3-Clause; its bundled OpenBLAS BSD-3-Clause), safetensors 0.8.0 (Apache-2.0),
  soundfile 0.14.0 (BSD-3-Clause; its bundled libsndfile LGPL-2.1+, with libogg, libvorbis, libFLAC
  and libopus BSD-3-Clause, libmpg123 LGPL-2.1 and libmp3lame LGPL-2+) with cffi 2.1.1 (MIT-0) and pycparser 3.13 (BSD-3-Clause), huggingface-hub 2.9.0 (Apache-2.0) with
  anyio 4.17.0 (MIT), click 8.5.1 (BSD-3-Clause), filelock 4.7.0 (MIT), fsspec 2026.9.0 (BSD-3-Clause),
  h11 0.16.0 (MIT), hf-xet 1.8.2 (Apache-2.0), httpcore2 2.18.4 (BSD-3-Clause), httpx2 2.18.4
  (BSD-3-Clause AND MIT), idna 3.22 (BSD-3-Clause), packaging 26.4 (Apache-2.0 OR BSD-2-Clause),
  pyyaml 6.0.5 (MIT), tqdm 4.70.2 (MPL-2.0 AND MIT), truststore 0.10.5 (MIT), typing-extensions
  4.16.0 (PSF-2.0);
  the Whisper checkpoints openai/whisper-small, -base and -tiny from huggingface.co (Apache-2.0),
  each pinned in MODELS by its hub revision and the sha256 of its model.safetensors.
"""
import argparse
import hashlib
import json
import math
import os
import re
import subprocess
import sys
import time
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REQUIREMENTS = os.path.join(HERE, "listen-requirements.txt")
CACHE = os.path.join(os.path.expanduser("~"), ".cache", "sprout")
VENV = os.path.join(CACHE, "listen-venv")
# Each worker's BLAS and element-wise threads. Fixed, because float sums come out a little different
# with another count, and on a clip that is nearly heard two ways that can change the transcript:
# a cached transcript is only the same as a fresh one when the arithmetic is.
WORKER_THREADS = 2


def enter_venv():
    """Re-runs this script in the bench's virtual environment, making it first if it is missing or was
    made from other requirements."""
    with open(REQUIREMENTS, "rb") as f:
        wanted = hashlib.sha256(f.read()).hexdigest()
    stamp = os.path.join(VENV, "requirements.sha256")
    ready = os.path.exists(stamp) and open(stamp).read().strip() == wanted
    if ready and os.path.realpath(sys.prefix) == os.path.realpath(VENV):
        return
    if not ready:
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        print(f"listen: making {VENV}", file=sys.stderr)
        subprocess.run([python, "-m", "venv", "--clear", VENV], check=True)
        subprocess.run([os.path.join(VENV, "bin", "python"), "-m", "pip", "install", "-q",
                        "--disable-pip-version-check", "--require-hashes", "-r", REQUIREMENTS], check=True)
        with open(stamp, "w") as f:
            f.write(wanted + "\n")
    python = os.path.join(VENV, "bin", "python")
    os.execv(python, [python, os.path.abspath(__file__)] + sys.argv[1:])


if __name__ == "__main__":
    enter_venv()
for variable in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[variable] = str(WORKER_THREADS)

import numpy as np  # noqa: E402  (only once inside the environment, and with the thread count set)

RATE = 16000
PADDING = 0.3          # seconds of silence each side of the words
CONDITIONS = ["clean", "music", "noise"]
# Bump when the recogniser's arithmetic changes, so that transcripts cached before are heard again.
RECOGNISER_VERSION = 1
MODELS = {
    # name: (hub revision, sha256 of model.safetensors)
    "openai/whisper-small": ("973afd24965f72e36ca33b3055d56a652f456b4d",
                             "1d7734884874f1a1513ed9aa760a4f8e97aaa02fd6d93a3a85d27b2ae9ca596b"),
    "openai/whisper-base": ("e37978b90ca9030d5170a5c07aadb050351a65bb",
                            "07cadb9f25677c8d50df603e66a98fbd842cce45047139baeb16e6219a1e807b"),
    "openai/whisper-tiny": ("169d4a4341b33bc18d8881c4b69c2e104e1cc0af",
                            "7ebd0e69e78190ffe1438491fa05cc1f5c1aa3a4c4db3bc1723adbb551ea2395"),
}
MODEL_FILES = ["config.json", "generation_config.json", "preprocessor_config.json", "vocab.json",
               "added_tokens.json", "model.safetensors"]


# ---- what a transcript has to be -------------------------------------------------------------

# Letter names: the letter and the ways its name is written.
LETTER_NAMES = {
    "a": ["ay"], "b": ["bee", "be"], "c": ["see", "sea"], "d": ["dee"], "e": ["ee"], "f": ["eff", "ef"],
    "g": ["gee", "jee"], "h": ["aitch"], "i": ["eye", "aye"], "j": ["jay"], "k": ["kay"], "l": ["ell", "el"],
    "m": ["em"], "n": ["en"], "o": ["oh", "owe"], "p": ["pee", "pea"], "q": ["cue", "queue"],
    "r": ["are", "ar"], "s": ["ess", "es"], "t": ["tee", "tea"], "u": ["you", "ewe", "yew"],
    "v": ["vee"], "w": [], "x": ["ex"], "y": ["why", "wye"], "z": ["zee"],
}
# Words of the pack's texts and the other words said with the same sounds in most English (British
# and American alike). Left out on purpose: "aunt" (ant in America only), "read" (usually said reed),
# "eh" (ay in Canada only), "zed" (another name for zee, said otherwise).
HOMOPHONES = [
    ["one", "won"], ["two", "to", "too"], ["four", "for", "fore"], ["eight", "ate"],
    ["blue", "blew"], ["pear", "pair", "pare"], ["bear", "bare"], ["sun", "son"], ["whale", "wail", "wale"],
    ["nose", "knows", "noes"], ["key", "quay"], ["flower", "flour"], ["flowers", "flours"],
    ["heart", "hart"], ["hearts", "harts"], ["horse", "hoarse"], ["jeans", "genes"], ["ring", "wring"],
    ["wheel", "we'll", "weal"], ["chili", "chilli", "chile", "chilly"], ["sweet", "suite"],
    ["carrot", "carat", "caret", "karat"], ["carrots", "carats", "carets", "karats"],
    ["ball", "bawl"], ["balls", "bawls"], ["mass", "mas"],
    # -man and -men are both said -m'n
    ["policeman", "policemen"], ["postman", "postmen"], ["businessman", "businessmen"], ["snowman", "snowmen"],
]
# One word written as others: the same sounds, spelled together or apart. A compound is written
# apart when one of its parts has homophones ("T-pot" is "teapot").
SPELLINGS = {"doughnut": "donut", "xmas": "x mass", "xray": "x ray", "teapot": "tea pot",
             "blueberries": "blue berries"}
ARTICLES = {"a", "an", "the"}
ONES = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
        "sixteen seventeen eighteen nineteen").split()
TENS = "_ _ twenty thirty forty fifty sixty seventy eighty ninety".split()


def number_words(n):
    if n < 20:
        return ONES[n]
    if n < 100:
        return TENS[n // 10] + ("" if n % 10 == 0 else " " + ONES[n % 10])
    if n < 1000:
        rest = n % 100
        return ONES[n // 100] + " hundred" + ("" if rest == 0 else " and " + number_words(rest))
    if n < 1000000:
        rest = n % 1000
        return number_words(n // 1000) + " thousand" + ("" if rest == 0 else " " + number_words(rest))
    return " ".join(ONES[int(d)] for d in str(n))


def words_of(text):
    """Lower-case words without punctuation or accents; numbers as words, hyphens as spaces."""
    text = unicodedata.normalize("NFKD", text.replace("\u2019", "'").replace("\u2018", "'"))
    text = "".join(c for c in text if not unicodedata.combining(c)).lower()
    words = []
    for token in re.findall(r"[0-9]+|[a-z]+(?:'[a-z]+)*", text):
        if token.isdigit():
            words.extend(number_words(int(token)).split())
        elif token:
            words.extend(SPELLINGS.get(token, token).split())
    return words


def _sound_keys():
    keys = {}
    for letter, names in LETTER_NAMES.items():
        for name in [letter] + names:
            keys[name] = f"<{letter}>"
        # more than one: "b's", "bs" (not "as", "is", "us": words of their own), "bees"
        plurals = [letter + "'s"] + ([letter + "s"] if letter not in "aeiou" else [])
        plurals += [name + ("es" if name.endswith("s") else "s") for name in names]
        for plural in plurals:
            keys[plural] = f"<{letter}>s"
    for group in HOMOPHONES:
        for word in group:
            keys[word] = group[0]
    return keys


SOUND_KEYS = _sound_keys()


def sounds_of(words):
    """The words with every spelling of the same sounds made one: letter names become the letter,
    homophones the first of their group, "double you" the letter w."""
    keys = [SOUND_KEYS.get(w, w) for w in words]
    out = []
    for k in keys:
        if k == "<u>" and out and out[-1] == "double":
            out[-1] = "<w>"
        else:
            out.append(k)
    return out


def heard_right(texts, heard):
    """Whether a transcript is one of the texts (a string or a list of them): the same sounds word for
    word, or written together or apart ("ice cream", "icecream"). An article in front that the text
    does not start with is let go ("an apple")."""
    if not isinstance(texts, str):
        return any(heard_right(t, heard) for t in texts)
    want, got = words_of(texts), words_of(heard)
    if len(got) > 1 and got[0] in ARTICLES and (not want or want[0] != got[0]):
        got = got[1:]
    if not got:
        return False
    a, b = sounds_of(want), sounds_of(got)
    if a == b or "".join(a) == "".join(b):
        return True
    if any(len(w) == 1 for w in want + got):
        return False  # a letter alone is its name: "b ear" is not "bear"
    whole_want, whole_got = "".join(want), "".join(got)
    return SOUND_KEYS.get(whole_want, whole_want) == SOUND_KEYS.get(whole_got, whole_got)


# ---- the pack --------------------------------------------------------------------------------

def spoken_clips(content_dir):
    """[(id, texts)] of every clip recipe that is said rather than recorded, in pack order: the text
    it means first, then what a voice is given to say in its stead (a voice's own "say", such as
    "ex mass tree" for "Christmas tree"). A recipe file's "defaults" apply to each of its clips."""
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
                texts = [merged["say"]]
                for value in merged.values():
                    if isinstance(value, dict) and isinstance(value.get("say"), str) and value["say"] not in texts:
                        texts.append(value["say"])
                clips.append((merged["id"], texts))
    return clips


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def resample(samples, rate, periodic=False):
    """To 16 kHz by the discrete Fourier transform: an ideal low-pass at the lower Nyquist frequency.
    A clip is padded with silence first so that its end does not wrap round onto its start; a loop
    is resampled as the loop it is."""
    if rate == RATE:
        return samples.astype(np.float32)
    unit = rate // math.gcd(rate, RATE)  # the fewest input samples that make whole output samples
    pad = 0 if periodic else unit * -(-rate // (20 * unit))  # some 50 ms
    cut = pad * RATE // rate
    x = np.pad(samples.astype(np.float64), pad)
    n_out = int(round(len(x) * RATE / rate))
    n_clip = n_out - 2 * cut
    spectrum = np.fft.rfft(x)
    kept = np.zeros(n_out // 2 + 1, dtype=complex)
    m = min(len(kept), len(spectrum))
    kept[:m] = spectrum[:m]
    if n_out < len(x) and n_out % 2 == 0:
        kept[-1] = kept[-1].real  # the new Nyquist bin is shared by both halves of the spectrum
    y = np.fft.irfft(kept, n_out) * (n_out / len(x))
    return y[cut:cut + n_clip].astype(np.float32)


def read_clip(path):
    import soundfile
    samples, rate = soundfile.read(path, dtype="float32", always_2d=True)
    return samples.mean(axis=1), rate


def speech_level(samples):
    """RMS in dBFS over the 20 ms frames within 30 dB of the loudest: the level of the words, not of
    the pauses around them."""
    frame = RATE // 50
    n = len(samples) // frame
    if n == 0:
        return -120.0
    power = (samples[:n * frame].astype(np.float64).reshape(n, frame) ** 2).mean(axis=1)
    active = power[power >= power.max() * 1e-3]
    return float(10 * np.log10(max(active.mean(), 1e-12)))


def seeded(seed, clip_id, what):
    return np.random.default_rng(int.from_bytes(hashlib.sha256(f"{seed}:{clip_id}:{what}".encode()).digest()[:8],
                                                "little"))


def pink_noise(n, rng):
    """Steady noise with power falling as 1/f (3 dB an octave) from 50 Hz, nothing under 20 Hz, RMS 1."""
    spectrum = np.fft.rfft(rng.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    shape = 1.0 / np.sqrt(np.maximum(freqs, 50.0))
    shape[freqs < 20.0] = 0.0
    noise = np.fft.irfft(spectrum * shape, n)
    return (noise / np.sqrt((noise ** 2).mean())).astype(np.float32)


class Listening:
    """Makes what the recogniser hears of a clip under each condition."""

    def __init__(self, music, music_volume, noise_dbfs, seed):
        self.music = music
        self.music_volume = music_volume
        self.noise_rms = 10 ** (noise_dbfs / 20)
        self.seed = seed

    def hear(self, condition, clip_id, samples):
        pad = np.zeros(int(PADDING * RATE), dtype=np.float32)
        x = np.concatenate([pad, samples, pad])
        if condition == "music":
            start = int(seeded(self.seed, clip_id, "music").integers(len(self.music)))
            loop = np.tile(self.music, 2 + len(x) // len(self.music))
            x = x + self.music_volume * loop[start:start + len(x)]
        elif condition == "noise":
            x = x + self.noise_rms * pink_noise(len(x), seeded(self.seed, clip_id, "noise"))
        return np.clip(x, -1.0, 1.0).astype(np.float32)  # as the mixer saturates


def model_folder(name):
    from huggingface_hub import snapshot_download
    revision, weights = MODELS[name]
    folder = snapshot_download(name, revision=revision, allow_patterns=MODEL_FILES)
    if sha256_of(os.path.join(folder, "model.safetensors")) != weights:
        sys.exit(f"listen: {name} at {revision} does not have the weights it was pinned with")
    return folder


# ---- hearing in worker processes -------------------------------------------------------------

_model = None


def _start_worker(folder):
    global _model
    sys.path.insert(0, HERE)
    import listen_whisper
    listen_whisper.use_threads(WORKER_THREADS)
    _model = listen_whisper.Whisper(folder)


def _transcribe(key, samples):
    text, tokens = _model.transcribe(samples)
    return key, text, tokens


class Cache:
    """Transcripts already heard, one JSON line each, appended as they come."""

    def __init__(self, folder, model):
        os.makedirs(folder, exist_ok=True)
        revision = MODELS[model][0]
        self.path = os.path.join(folder, f"transcripts-{model.replace('/', '-')}-{revision[:12]}.jsonl")
        self.known = {}
        if os.path.exists(self.path):
            with open(self.path) as f:
                for line in f:
                    try:
                        entry = json.loads(line)
                    except ValueError:
                        continue  # a line cut short by an interrupted run
                    self.known[entry["key"]] = entry["heard"]

    def add(self, key, heard):
        self.known[key] = heard
        with open(self.path, "a") as f:
            f.write(json.dumps({"key": key, "heard": heard}) + "\n")


def listen(args):
    """Transcribes every spoken clip of the pack under each condition; returns the run's record."""
    started = time.time()
    with open(os.path.join(args.pack, "pack.json")) as f:
        pack = {c["id"]: c for c in json.load(f)["clips"]}
    clips = [(i, t) for i, t in spoken_clips(args.content) if i in pack]
    missing = [i for i, _ in spoken_clips(args.content) if i not in pack]
    if args.only:
        clips = [(i, t) for i, t in clips if any(i.startswith(p) for p in args.only.split(","))]
    music_id = next((i for i in pack if i.startswith("music/")), None)
    conditions = [c for c in CONDITIONS if c in args.conditions.split(",")]
    if music_id is None and "music" in conditions:
        print("listen: the pack has no music clip; no music condition", file=sys.stderr)
        conditions.remove("music")
    music = np.zeros(1, dtype=np.float32)
    music_level = None
    if music_id:
        samples, rate = read_clip(os.path.join(args.pack, pack[music_id]["file"]))
        music = resample(samples, rate, periodic=True)
        music_level = float(20 * np.log10(args.music_volume * np.sqrt((music.astype(np.float64) ** 2).mean())))
    listening = Listening(music, args.music_volume, args.noise_level, args.seed)
    revision = MODELS[args.model][0]
    cache = Cache(args.cache, args.model)

    record = {
        "model": args.model, "revision": revision, "weights_sha256": MODELS[args.model][1],
        "pack": os.path.abspath(args.pack), "content": os.path.abspath(args.content),
        "settings": {"padding_s": PADDING, "music_clip": music_id, "music_volume": args.music_volume,
                     "music_dbfs": music_level, "noise": "pink", "noise_dbfs": args.noise_level,
                     "seed": args.seed},
        "conditions": conditions, "missing_from_pack": missing, "clips": {}, "heard": {c: {} for c in conditions},
    }
    work = []  # (key, condition, id, samples) still to transcribe
    keys = {}
    for clip_id, texts in clips:
        path = os.path.join(args.pack, pack[clip_id]["file"])
        samples, rate = read_clip(path)
        samples = resample(samples, rate)
        file_sha = sha256_of(path)
        record["clips"][clip_id] = {"text": texts[0], "texts": texts, "file": pack[clip_id]["file"], "sha256": file_sha,
                                    "speech_dbfs": round(speech_level(samples), 2)}
        for condition in conditions:
            heard_samples = listening.hear(condition, clip_id, samples)
            key = "|".join([str(RECOGNISER_VERSION), args.model, revision, condition, file_sha,
                            hashlib.sha256(heard_samples.tobytes()).hexdigest()])
            keys[(condition, clip_id)] = key
            if args.audio:
                import soundfile
                folder = os.path.join(args.audio, condition)
                os.makedirs(os.path.join(folder, os.path.dirname(clip_id)), exist_ok=True)
                soundfile.write(os.path.join(folder, clip_id + ".wav"), heard_samples, RATE, subtype="FLOAT")
            if key not in cache.known:
                work.append((key, heard_samples))
    if work:
        import concurrent.futures
        import multiprocessing
        folder = model_folder(args.model)
        jobs = max(1, min(len(work), args.threads // WORKER_THREADS))
        print(f"listen: transcribing {len(work)} clips with {args.model} in {jobs} workers", file=sys.stderr)
        unique = {}
        for key, samples in work:
            unique.setdefault(key, samples)
        with concurrent.futures.ProcessPoolExecutor(jobs, mp_context=multiprocessing.get_context("spawn"),
                                                    initializer=_start_worker, initargs=(folder,)) as pool:
            futures = [pool.submit(_transcribe, key, samples) for key, samples in unique.items()]
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                key, text, _ = future.result()
                cache.add(key, text)
                if done % 25 == 0 or done == len(futures):
                    print(f"listen: {done}/{len(futures)} in {time.time() - started:.0f} s", file=sys.stderr)
    for (condition, clip_id), key in keys.items():
        record["heard"][condition][clip_id] = cache.known[key]
    record["transcribed"] = len(work)
    record["seconds"] = round(time.time() - started, 1)
    return record


# ---- reports ---------------------------------------------------------------------------------

def category_of(clip_id):
    return clip_id.split("/")[0]


def judged(record):
    """{condition: {id: right}} by the rules of this version, whichever version heard it."""
    return {c: {i: heard_right(record["clips"][i].get("texts", record["clips"][i]["text"]), h) for i, h in heard.items()}
            for c, heard in record["heard"].items()}


def figures(record):
    """{condition: {group: (right, of)}}, the groups being overall, all but the letters, and each category."""
    right = judged(record)
    out = {}
    for condition, results in right.items():
        groups = {"overall": list(results), "but letters": [i for i in results if category_of(i) != "letters"]}
        for i in results:
            groups.setdefault(category_of(i), []).append(i)
        out[condition] = {g: (sum(results[i] for i in ids), len(ids)) for g, ids in groups.items()}
    return out


def share(pair):
    right, of = pair
    return 100.0 * right / of if of else float("nan")


def print_report(record):
    s = record["settings"]
    print(f"{record['model']} at {record['revision'][:12]}, {len(record['clips'])} spoken clips, "
          f"{record['seconds']:.0f} s ({record['transcribed']} transcribed, the rest from the cache)")
    levels = sorted(c["speech_dbfs"] for c in record["clips"].values())
    median = levels[len(levels) // 2] if levels else float("nan")
    if s["music_clip"]:
        print(f"music: {s['music_clip']} at {s['music_volume']:g} of the words' volume, {s['music_dbfs']:.1f} dBFS "
              f"RMS against the words' median {median:.1f} dBFS")
    print(f"noise: {s['noise']} at {s['noise_dbfs']:g} dBFS, {median - s['noise_dbfs']:.1f} dB under the words' median")
    if record["missing_from_pack"]:
        print(f"not in the pack: {', '.join(record['missing_from_pack'])}")
    table = figures(record)
    conditions = list(table)
    groups = list(next(iter(table.values())).keys()) if table else []
    print()
    print(f"{'':<18}" + "".join(f"{c:>10}" for c in conditions))
    for g in groups:
        of = table[conditions[0]][g][1]
        print(f"{g + f' ({of})':<18}" + "".join(f"{share(table[c][g]):>9.1f}%" for c in conditions))
    right = judged(record)
    for condition in conditions:
        wrong = [i for i, ok in right[condition].items() if not ok]
        print(f"\nheard wrong, {condition} ({len(wrong)}):")
        for i in wrong:
            print(f"  {i:<24} {json.dumps(record['clips'][i]['text']):<22} heard {json.dumps(record['heard'][condition][i])}")


def print_comparison(before, after):
    a, b = figures(before), figures(after)
    conditions = [c for c in a if c in b]
    print(f"before: {before['pack']} ({before['model']})\nafter:  {after['pack']} ({after['model']})\n")
    groups = [g for g in a[conditions[0]] if g in b[conditions[0]]] if conditions else []
    print(f"{'':<18}" + "".join(f"{c:>24}" for c in conditions))
    for g in groups:
        cells = ""
        for c in conditions:
            x, y = share(a[c][g]), share(b[c][g])
            cells += f"{x:>8.1f}% ->{y:>6.1f}% {y - x:>+5.1f}"
        print(f"{g + f' ({a[conditions[0]][g][1]})':<18}" + cells)
    ra, rb = judged(before), judged(after)
    for c in conditions:
        both = [i for i in ra[c] if i in rb[c]]
        fixed = [i for i in both if rb[c][i] and not ra[c][i]]
        broken = [i for i in both if ra[c][i] and not rb[c][i]]
        for title, ids in (("now heard right", fixed), ("now heard wrong", broken)):
            if ids:
                print(f"\n{title}, {c} ({len(ids)}):")
                for i in ids:
                    print(f"  {i:<24} {json.dumps(before['clips'][i]['text'])} heard {json.dumps(before['heard'][c][i])}"
                          f" -> {json.dumps(after['clips'][i]['text'])} heard {json.dumps(after['heard'][c][i])}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("pack", nargs="?", default=os.path.join(HERE, "..", "build", "assets"))
    parser.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    parser.add_argument("--model", default="small", help="small, base, tiny or a name in MODELS")
    parser.add_argument("--music-volume", type=float, default=0.2)
    parser.add_argument("--noise-level", type=float, default=-42.0, help="dBFS RMS of the room noise")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--conditions", default=",".join(CONDITIONS))
    parser.add_argument("--only", help="comma-separated id prefixes to hear, e.g. letters/,numbers/")
    parser.add_argument("--threads", type=int, default=8)
    parser.add_argument("--cache", default=os.path.join(CACHE, "listen"))
    parser.add_argument("--json", help="write the run's record here")
    parser.add_argument("--audio", help="write what was heard under each condition here as WAV files")
    parser.add_argument("--compare", nargs=2, metavar=("BEFORE", "AFTER"))
    parser.add_argument("--test", action="store_true", help="run the judge's tests")
    args = parser.parse_args()
    if args.test:
        import unittest
        sys.path.insert(0, HERE)
        suite = unittest.defaultTestLoader.loadTestsFromName("test_listen")
        sys.exit(0 if unittest.TextTestRunner(verbosity=1).run(suite).wasSuccessful() else 1)
    if "/" not in args.model:
        args.model = f"openai/whisper-{args.model}"
    if args.model not in MODELS:
        sys.exit(f"listen: no pinned model {args.model}; pinned: {', '.join(MODELS)}")
    if args.compare:
        runs = []
        for source in args.compare:
            if os.path.isdir(source):
                args.pack = source
                runs.append(listen(args))
            else:
                with open(source) as f:
                    runs.append(json.load(f))
        print_comparison(*runs)
        return
    record = listen(args)
    print_report(record)
    if args.json:
        record["right"] = judged(record)
        record["figures"] = {c: {g: round(share(pair), 2) for g, pair in groups.items()}
                             for c, groups in figures(record).items()}
        with open(args.json, "w") as f:
            json.dump(record, f, indent=1)


if __name__ == "__main__":
    main()
