#!/usr/bin/env python3
"""Speaks the asset generator's lines with a Piper voice (VITS, run by onnxruntime).

    speak_piper.py --voice VOICE.json [--model-dir DIR] --fetch
    speak_piper.py --voice VOICE.json [--model-dir DIR] LINES.json

VOICE.json pins the voice: the hub repository, its revision, the model's path there, the sha256 of
the model and of its config, and how it speaks (espeak-ng voice for the phonemes, length scale). Without --model-dir the two files come from the model hub at that revision (once; the hub
client keeps them in its cache); with it they are read from DIR. Either way a file whose sha256
differs from the pinned one stops the run.

--fetch only makes sure the files are there. LINES.json is {"lines": [{"text", "tempo", "take",
"wav"}]}: each text is written as a 16-bit mono WAV file. The model draws random noise as it speaks,
so every rendering of a word is a little different: every line is spoken by a session of its own,
seeded by the line's take, so a take sounds the same in every build, whatever else is spoken with it.
"""
import argparse
import hashlib
import json
import sys
import wave
from pathlib import Path


def model_files(voice, model_dir):
    """The model and its config, checked against their pinned sha256."""
    names = [voice["model"], voice["model"] + ".json"]
    if model_dir:
        paths = [Path(model_dir) / Path(name).name for name in names]
    else:
        from huggingface_hub import hf_hub_download
        paths = [Path(hf_hub_download(voice["hub"], name, revision=voice["revision"])) for name in names]
    for path in paths:
        if not path.is_file():
            sys.exit(f"speak_piper: {path} is missing")
        digest = hashlib.sha256(path.read_bytes()).hexdigest()
        pinned = voice["sha256"][path.name]
        if digest != pinned:
            sys.exit(f"speak_piper: {path} has sha256 {digest}, not the pinned {pinned}")
    return paths


def speak(voice, model, config, lines):
    import onnxruntime
    from piper import PiperVoice, SynthesisConfig
    from piper.config import PiperConfig

    settings = PiperConfig.from_dict(json.loads(config.read_text(encoding="utf-8")))
    settings.espeak_voice = voice["espeakVoice"]
    model_bytes = model.read_bytes()
    options = onnxruntime.SessionOptions()
    options.intra_op_num_threads = 1  # the generator runs one speaker per core
    options.inter_op_num_threads = 1
    # A session for every line: optimising the graph would cost more than it saves on one word.
    options.graph_optimization_level = onnxruntime.GraphOptimizationLevel.ORT_DISABLE_ALL
    for line in lines:
        # A fresh session after the seed makes the model's draws those of the take.
        onnxruntime.set_seed(int(line["take"]))
        session = onnxruntime.InferenceSession(model_bytes, sess_options=options, providers=["CPUExecutionProvider"])
        speaker = PiperVoice(session=session, config=settings)
        synthesis = SynthesisConfig(length_scale=float(voice["lengthScale"]) / float(line["tempo"]))
        with wave.open(line["wav"], "wb") as out:
            speaker.synthesize_wav(line["text"], out, syn_config=synthesis)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--voice", required=True, type=Path)
    parser.add_argument("--model-dir", type=Path)
    parser.add_argument("--fetch", action="store_true")
    parser.add_argument("lines", nargs="?", type=Path)
    args = parser.parse_args()
    voice = json.loads(args.voice.read_text(encoding="utf-8"))
    model, config = model_files(voice, args.model_dir)
    if args.fetch:
        print(f"voice {model.name}: {model.parent}")
        return
    if not args.lines:
        parser.error("LINES.json or --fetch is needed")
    speak(voice, model, config, json.loads(args.lines.read_text(encoding="utf-8"))["lines"])


if __name__ == "__main__":
    main()
