"""Tests of bench/listen.py's judge and of the numpy Whisper it runs. Run with bench/listen.py --test
(inside its environment); the model tests fetch whisper-tiny's files from the hub's cache."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import listen  # noqa: E402
import listen_whisper  # noqa: E402
import numpy as np  # noqa: E402


class Judging(unittest.TestCase):
    CASES = [
        # the text(s), what was heard, right?
        ("letter bee", "Letter B.", True),
        ("letter bee", "letter bee", True),
        ("letter bee", "Let her be.", False),
        ("letter bee", "B", False),
        ("bee", "B", True),
        ("bee", "Be.", True),
        ("bee", "Bee!", True),
        ("bee", "Hey!", False),
        ("ay", "A.", True),
        ("ay", "Hey.", False),
        ("ay", "Eh.", False),
        ("eye", "I", True),
        ("letter eye", "Letter I.", True),
        ("cue", "Q.", True),
        ("cue", "You", False),
        ("you", "U", True),
        ("ess", "Yes.", False),
        ("en", "And", False),
        ("double you", "W", True),
        ("double you", "Double U.", True),
        ("letter double you", "Letter W.", True),
        ("letter double you", "Letter double.", False),
        ("two cats", "2 cats.", True),
        ("two", "Too!", True),
        ("ten", "10", True),
        ("four fish", "For fish.", True),
        ("eight cookies", "8 cookies", True),
        ("one sun", "Won son", True),
        ("pear", "Pair.", True),
        ("pear", "Bear.", False),
        ("ant", "Aunt.", False),
        ("chili", "Chilly.", True),
        ("apple", "An apple.", True),
        ("apple", "Apple, apple.", False),
        ("apple", "", False),
        ("apple", "...", False),
        ("ice cream", "Icecream", True),
        ("x ray", "X-ray.", True),
        ("x ray", "Xray", True),
        ("yo yo", "Yo-yo!", True),
        ("donut", "Doughnut.", True),
        ("croissant", "Croissànt", True),
        ("five bees", "5 B's.", True),
        ("five bees", "Five Bs", True),
        ("peas", "P's.", True),
        ("peas", "Peace.", False),
        ("teapot", "T-Pot", True),
        ("teapot", "Tea pot.", True),
        ("bear", "B ear", False),
        ("policeman", "Policemen", True),
        ("policeman", "police men.", True),
        ("six eggs", "6x", False),
        ("tap a number", "Tap a number!", True),
        ("Tap a number!", "Tap the number.", False),
        (["Christmas tree", "ex mass tree"], "Xmas tree.", True),
        (["Christmas tree", "ex mass tree"], "Christmas tree", True),
        (["Christmas tree", "ex mass tree"], "Christmas", False),
    ]

    def test_cases(self):
        for texts, heard, right in self.CASES:
            with self.subTest(texts=texts, heard=heard):
                self.assertEqual(listen.heard_right(texts, heard), right)

    def test_numbers_as_words(self):
        for n, words in [(0, "zero"), (7, "seven"), (13, "thirteen"), (40, "forty"), (99, "ninety nine"),
                         (101, "one hundred and one"), (2024, "two thousand twenty four")]:
            self.assertEqual(listen.number_words(n), words)


class Hearing(unittest.TestCase):
    def test_resampled_tone_is_the_tone(self):
        t16 = np.arange(16000) / 16000
        for rate in (32000, 44100, 22050):
            t = np.arange(rate) / rate
            with self.subTest(rate=rate):
                got = listen.resample(np.sin(2 * np.pi * 440 * t).astype(np.float32), rate)
                self.assertEqual(len(got), 16000)
                want = np.sin(2 * np.pi * 440 * t16)
                self.assertLess(np.abs(got - want)[800:-800].max(), 1e-3)

    def test_conditions(self):
        music = np.sin(2 * np.pi * 220 * np.arange(40 * 16000) / 16000).astype(np.float32) * 0.5
        hearing = listen.Listening(music, 0.2, -42.0, seed=1)
        clip = np.zeros(16000, dtype=np.float32)
        pad = int(listen.PADDING * listen.RATE)
        for condition in listen.CONDITIONS:
            with self.subTest(condition=condition):
                heard = hearing.hear(condition, "words/apple", clip)
                self.assertEqual(len(heard), 16000 + 2 * pad)
                self.assertTrue(np.array_equal(heard, hearing.hear(condition, "words/apple", clip)))
                if condition != "clean":
                    self.assertFalse(np.array_equal(heard, hearing.hear(condition, "words/pear", clip)))
        noise = hearing.hear("noise", "words/apple", clip)
        self.assertAlmostEqual(20 * np.log10(np.sqrt((noise.astype(np.float64) ** 2).mean())), -42.0, places=1)
        self.assertAlmostEqual(np.abs(hearing.hear("music", "words/apple", clip)).max(), 0.1, places=3)


class Text(unittest.TestCase):
    def test_byte_alphabet(self):
        alphabet = listen_whisper.byte_alphabet()
        self.assertEqual(len(set(alphabet.values())), 256)
        self.assertEqual(alphabet[ord(" ")], "\u0120")
        self.assertEqual(alphabet[ord("\n")], "\u010a")
        self.assertEqual(alphabet[ord("A")], "A")
        self.assertEqual(alphabet[0xAD], "\u0143")  # the soft hyphen is not printed, so it is moved


def tiny():
    return listen.model_folder("openai/whisper-tiny")


class Model(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tiny()
        cls.model = listen_whisper.Whisper(cls.folder)

    def test_mel_filters_are_the_checkpoints(self):
        with open(os.path.join(self.folder, "preprocessor_config.json")) as f:
            shipped = np.array(json.load(f)["mel_filters"], dtype=np.float32)
        self.assertLess(np.abs(listen_whisper.mel_filters(80) - shipped).max(), 1e-6 * shipped.max())

    def test_cached_decoding_is_decoding_all_at_once(self):
        rng = np.random.default_rng(0)
        audio = self.model.encode(listen_whisper.log_mel(rng.standard_normal(16000).astype(np.float32) * 0.1,
                                                         self.model.filters))
        cross = {}
        for i in range(self.model.config["decoder_layers"]):
            p = f"model.decoder.layers.{i}.encoder_attn"
            cross[i] = (self.model._split(self.model._p(p, audio, "k_proj"), self.model.decoder_heads),
                        self.model._split(self.model._p(p, audio, "v_proj"), self.model.decoder_heads))
        tokens = self.model.prompt() + [6373, 13, 50257]
        whole = self.model._decoder_step(tokens, 0, {}, cross)
        cache = {}
        self.model._decoder_step(tokens[:4], 0, cache, cross)
        for n in range(4, len(tokens)):
            step = self.model._decoder_step([tokens[n]], n, cache, cross)
        self.assertLess(np.abs(step - whole).max(), 1e-3 * np.abs(whole).max())

    def test_tokens_decode_to_text(self):
        with open(os.path.join(self.folder, "vocab.json"), encoding="utf-8") as f:
            vocab = json.load(f)
        # " café." as byte-level pieces: the space and the é's two bytes are stood in for
        ids = [vocab[t] for t in ("\u0120caf", "\u00c3\u00a9", ".")] + [50257, 50363]
        self.assertEqual(self.model.tokens.decode(ids), " café.")

if __name__ == "__main__":
    unittest.main()
