#!/usr/bin/python3
"""Chooses, for every word that the listening judge hears wrong, a take of Piper's voice that it hears.

Piper draws random noise as it speaks, so each take of a word (its noise seeded by the take's number)
sounds a little different, and a word that comes out blurred in one take is often clear in another,
as with a speaker asked to say it again. This does what a director does with the takes: the pack is
built from a copy of the recipes, every clip is heard by bench/listen.py under all its conditions,
and each clip heard wrong in any of them is rendered again as take 2, 3, ... up to --takes, keeping
the first take heard right everywhere (or else the one heard right under the most conditions). The
chosen takes are written into the recipes ("piper": {"take": N}), where the build renders them as
chosen, without any of this.

    bench/choose-takes.py [--build DIR] [--content DIR] [--takes 8] [--work DIR] [listen.py options]

Needs a built tree (its assetgen, with Piper's voice set up by make deps). Options after the known
ones go to listen.py (e.g. --music-volume 0.05, --threads 10).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def spoken_recipes(content):
    """{clip id: (recipe file, entry index)} of every spoken clip."""
    with open(os.path.join(content, "pack.json")) as f:
        manifest = json.load(f)
    where = {}
    for name in manifest["recipes"]:
        with open(os.path.join(content, name)) as f:
            for i, entry in enumerate(json.load(f).get("clips", [])):
                if "say" in entry and "file" not in entry:
                    where[entry["id"]] = (name, i)
    return where


def write_recipes(path, recipes):
    """The recipe file as the project writes it: one entry a line."""
    lines = [json.dumps(entry, ensure_ascii=False) for entry in recipes["clips"]]
    head = {k: v for k, v in recipes.items() if k != "clips"}
    text = "{\n"
    for key, value in head.items():
        text += f'  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)},\n'
    text += '  "clips": [\n    ' + ",\n    ".join(lines) + "\n  ]\n}\n"
    with open(path, "w") as f:
        f.write(text)


def set_takes(content, where, takes):
    """Writes every clip's take into the recipes under `content` (take 1 is written as none)."""
    files = {}
    for clip, (name, i) in where.items():
        if name not in files:
            with open(os.path.join(content, name)) as f:
                files[name] = json.load(f)
        entry = files[name]["clips"][i]
        piper = dict(entry.get("piper", {}))
        piper.pop("take", None)
        if takes.get(clip, 1) != 1:
            piper["take"] = takes[clip]
        if piper:
            entry["piper"] = piper
        else:
            entry.pop("piper", None)
    for name, recipes in files.items():
        write_recipes(os.path.join(content, name), recipes)


def build(assetgen, content, pack):
    subprocess.run([assetgen, "--content", content, "--out", pack], check=True, stdout=subprocess.DEVNULL)


def hear(content, pack, clips, record, listen_options):
    """{clip id: conditions heard right} of the given clips."""
    command = [sys.executable, os.path.join(HERE, "listen.py"), pack, "--content", content, "--json", record]
    if clips is not None:
        command += ["--only", ",".join(sorted(clips))]
    subprocess.run(command + listen_options, check=True, stdout=subprocess.DEVNULL)
    with open(record) as f:
        result = json.load(f)
    right = {}
    for condition, verdicts in result["right"].items():
        for clip, ok in verdicts.items():
            if clips is None or clip in clips:
                right.setdefault(clip, 0)
                right[clip] += bool(ok)
    return right, len(result["right"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--takes", type=int, default=8)
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "takes"))
    args, listen_options = parser.parse_known_args()
    assetgen = os.path.join(args.build, "tools", "assetgen", "assetgen")
    work_content, pack = os.path.join(args.work, "content"), os.path.join(args.work, "pack")
    shutil.rmtree(work_content, ignore_errors=True)
    shutil.copytree(args.content, work_content)
    where = spoken_recipes(work_content)
    takes = {}
    for clip, (name, i) in where.items():
        with open(os.path.join(work_content, name)) as f:
            takes[clip] = json.load(f)["clips"][i].get("piper", {}).get("take", 1)

    build(assetgen, work_content, pack)
    right, conditions = hear(work_content, pack, None, os.path.join(args.work, "heard.json"), listen_options)
    best = {clip: (right.get(clip, 0), takes[clip]) for clip in where}
    wrong = {clip for clip, (score, _) in best.items() if score < conditions}
    print(f"choose-takes: {len(where) - len(wrong)} of {len(where)} heard right under all {conditions} conditions")
    for take in range(1, args.takes + 1):
        trying = {clip for clip in wrong if take != best[clip][1]}
        if not trying:
            continue
        set_takes(work_content, where, {**{c: t for c, (_, t) in best.items()}, **{c: take for c in trying}})
        build(assetgen, work_content, pack)
        right, _ = hear(work_content, pack, trying, os.path.join(args.work, f"heard-{take}.json"), listen_options)
        for clip in trying:
            if right.get(clip, 0) > best[clip][0]:
                best[clip] = (right[clip], take)
        wrong = {clip for clip, (score, _) in best.items() if score < conditions}
        print(f"choose-takes: take {take}: {len(where) - len(wrong)} of {len(where)} heard right everywhere")
    chosen = {clip: take for clip, (_, take) in best.items()}
    set_takes(args.content, where, chosen)
    print(f"choose-takes: {sum(t != 1 for t in chosen.values())} words take another take; still wrong somewhere:",
          " ".join(sorted(wrong)) or "none")


if __name__ == "__main__":
    main()
