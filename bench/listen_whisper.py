"""Whisper speech recognition in plain numpy, for bench/listen.py.

Runs a Whisper checkpoint as published in safetensors form (the layout with model.encoder.* and
model.decoder.* tensors): the log-mel front end, the encoder over a 30 s window, and a decoder with
cross-attention and a key/value cache, decoded greedily with the checkpoint's own suppression lists.
Only what transcribing one short English utterance needs is here: no timestamps, no sampling, no
long-form windowing, no temperature fallback.
"""
import concurrent.futures
import json
import os

import numpy as np
from safetensors.numpy import load_file

SAMPLE_RATE = 16000
N_FFT = 400
HOP = 160
WINDOW_SAMPLES = 30 * SAMPLE_RATE   # the model always hears a 30 s window
WINDOW_FRAMES = WINDOW_SAMPLES // HOP


# ---- front end -------------------------------------------------------------------------------

def _hz_to_mel(hz):
    """Slaney's mel scale: linear to 1 kHz (3 mels per 200 Hz), logarithmic above (27 mels per factor 6.4)."""
    hz = np.asarray(hz, dtype=np.float64)
    linear = hz * 3.0 / 200.0
    logarithmic = 15.0 + np.log(np.maximum(hz, 1e-10) / 1000.0) * 27.0 / np.log(6.4)
    return np.where(hz < 1000.0, linear, logarithmic)


def _mel_to_hz(mel):
    mel = np.asarray(mel, dtype=np.float64)
    linear = mel * 200.0 / 3.0
    logarithmic = 1000.0 * np.exp((mel - 15.0) * np.log(6.4) / 27.0)
    return np.where(mel < 15.0, linear, logarithmic)


def mel_filters(n_mels=80, n_fft=N_FFT, rate=SAMPLE_RATE):
    """Triangular filters evenly spaced on the Slaney mel scale from 0 Hz to Nyquist, each scaled to unit
    area (Slaney normalisation), as an (n_mels, n_fft // 2 + 1) matrix over the rfft bins."""
    bins = np.linspace(0.0, rate / 2.0, n_fft // 2 + 1)
    edges = _mel_to_hz(np.linspace(_hz_to_mel(0.0), _hz_to_mel(rate / 2.0), n_mels + 2))
    low, centre, high = edges[:-2, None], edges[1:-1, None], edges[2:, None]
    rising = (bins[None, :] - low) / (centre - low)
    falling = (high - bins[None, :]) / (high - centre)
    triangles = np.maximum(0.0, np.minimum(rising, falling))
    return (triangles * (2.0 / (high - low))).astype(np.float32)


def log_mel(samples, filters):
    """The model's input: an (n_mels, 3000) log-mel spectrogram of the samples padded with silence (or cut)
    to 30 s. A periodic Hann window of 400 samples every 160, centred frames over a reflected edge, power
    spectrum, mel filters, log10 floored at 1e-10, then clamped to 8 (×10 dB) under the loudest bin and
    scaled by (x + 4) / 4."""
    audio = np.zeros(WINDOW_SAMPLES, dtype=np.float32)
    audio[:min(len(samples), WINDOW_SAMPLES)] = samples[:WINDOW_SAMPLES]
    half = N_FFT // 2
    padded = np.concatenate([audio[half:0:-1], audio, audio[-2:-half - 2:-1]])
    starts = np.arange(WINDOW_FRAMES) * HOP      # the frame centred on the last sample is left out
    frames = padded[starts[:, None] + np.arange(N_FFT)[None, :]]
    window = (0.5 - 0.5 * np.cos(2.0 * np.pi * np.arange(N_FFT) / N_FFT)).astype(np.float32)
    power = np.abs(np.fft.rfft(frames * window, axis=1)) ** 2
    mel = filters.astype(np.float64) @ power.T
    logs = np.log10(np.maximum(mel, 1e-10))
    logs = np.maximum(logs, logs.max() - 8.0)
    return ((logs + 4.0) / 4.0).astype(np.float32)


# ---- byte-level BPE text ---------------------------------------------------------------------

def byte_alphabet():
    """The printable stand-in for each byte used by byte-level BPE vocabularies: bytes that are printable
    Latin-1 characters ('!'..'~', '¡'..'¬', '®'..'ÿ') stand for themselves, the other 68 take the code
    points from 256 upwards in byte order."""
    kept = list(range(ord("!"), ord("~") + 1)) + list(range(ord("¡"), ord("¬") + 1)) + \
        list(range(ord("®"), ord("ÿ") + 1))
    stand_in = {}
    extra = 0
    for b in range(256):
        if b in kept:
            stand_in[b] = chr(b)
        else:
            stand_in[b] = chr(256 + extra)
            extra += 1
    return stand_in


class Tokens:
    """Turns token ids back into text."""

    def __init__(self, folder):
        with open(os.path.join(folder, "vocab.json"), encoding="utf-8") as f:
            vocab = json.load(f)
        self.text_of = {i: t for t, i in vocab.items()}
        with open(os.path.join(folder, "added_tokens.json"), encoding="utf-8") as f:
            added = [int(i) for i in json.load(f).values()]
        # the special tokens (end of text, language, task, timestamps) come after the text pieces
        self.first_special = min(added + [vocab.get("<|endoftext|>", len(vocab))])
        self.byte_of = {c: b for b, c in byte_alphabet().items()}

    def decode(self, ids):
        data = bytearray()
        for i in ids:
            if i < self.first_special:
                data.extend(self.byte_of[c] for c in self.text_of[i])
        return data.decode("utf-8", errors="replace")


# ---- the network -----------------------------------------------------------------------------

def _layer_norm(x, weight, bias, eps=1e-5):
    mean = x.mean(axis=-1, keepdims=True)
    centred = x - mean
    variance = (centred * centred).mean(axis=-1, keepdims=True)
    return centred / np.sqrt(variance + eps) * weight + bias


_pool = None


def use_threads(count):
    """Element-wise work (GELU, softmax) is shared out over this many threads; numpy lets go of the
    interpreter lock inside such loops, and every element comes out the same however the rows are split."""
    global _pool
    _pool = concurrent.futures.ThreadPoolExecutor(count) if count > 1 else None


def _by_rows(fn, x):
    """fn applied in place to slices of x along its first axis, in parallel."""
    if _pool is None or x.shape[0] < 2 or x.size < 1 << 16:
        fn(x)
        return x
    bounds = np.linspace(0, x.shape[0], min(x.shape[0], 4 * _pool._max_workers) + 1).astype(int)
    list(_pool.map(lambda ab: fn(x[ab[0]:ab[1]]), zip(bounds[:-1], bounds[1:])))
    return x


def _gelu_in_place(x):
    """x * Phi(x), with erf to within 1.5e-7 (Abramowitz and Stegun 7.1.26), below float32's resolution
    at the values GELU sees. With u = |x| / sqrt 2, erf(u) = 1 - P(t) exp(-u^2), t = 1 / (1 + p u), so
    GELU is x - x P exp(-u^2) / 2 for x >= 0 and x P exp(-u^2) / 2 for x < 0."""
    u = np.abs(x)
    u *= np.float32(0.7071067811865476)
    t = u * np.float32(0.3275911)
    t += 1
    np.reciprocal(t, out=t)
    poly = t * np.float32(1.061405429)
    for c in (-1.453152027, 1.421413741, -0.284496736, 0.254829592):
        poly += np.float32(c)
        poly *= t
    np.square(u, out=u)
    np.negative(u, out=u)
    np.exp(u, out=u)
    poly *= u
    poly *= x
    poly *= np.float32(0.5)
    np.subtract(x, poly, out=x, where=x >= 0)
    np.copyto(x, poly, where=x < 0)


def _gelu(x):
    return _by_rows(_gelu_in_place, x)


def _softmax_in_place(x):
    x -= x.max(axis=-1, keepdims=True)
    np.exp(x, out=x)
    x *= 1 / x.sum(axis=-1, keepdims=True)


def _softmax(x):
    return _by_rows(_softmax_in_place, x)


def _conv1d(x, weight, bias, stride):
    """x (C_in, T), weight (C_out, C_in, 3), padding 1 each side -> (T_out, C_out)."""
    c_in, length = x.shape
    padded = np.pad(x, ((0, 0), (1, 1)))
    out_len = (length + 2 - 3) // stride + 1
    columns = np.stack([padded[:, k:k + stride * (out_len - 1) + 1:stride] for k in range(3)], axis=-1)
    columns = columns.transpose(1, 0, 2).reshape(out_len, c_in * 3)
    return columns @ weight.reshape(weight.shape[0], -1).T + bias


class Whisper:
    def __init__(self, folder):
        with open(os.path.join(folder, "config.json")) as f:
            self.config = json.load(f)
        with open(os.path.join(folder, "generation_config.json")) as f:
            self.generation = json.load(f)
        self.w = load_file(os.path.join(folder, "model.safetensors"))
        self.heads = self.config["encoder_attention_heads"]
        self.decoder_heads = self.config["decoder_attention_heads"]
        self.filters = mel_filters(self.config["num_mel_bins"])
        self.tokens = Tokens(folder)
        # Projections are used as x @ W.T; keep the transposes contiguous once.
        self.t = {k: np.ascontiguousarray(v.T) for k, v in self.w.items() if v.ndim == 2 and ("proj" in k or "fc" in k)}
        self.embed = self.w["model.decoder.embed_tokens.weight"]

    def _p(self, prefix, x, name):
        out = x @ self.t[f"{prefix}.{name}.weight"]
        bias = self.w.get(f"{prefix}.{name}.bias")
        return out if bias is None else out + bias

    def _split(self, x, heads):
        n, d = x.shape
        return x.reshape(n, heads, d // heads).transpose(1, 0, 2)

    def _attend(self, q, k, v, heads, mask=None):
        """q (H, n, dh), k and v (H, m, dh) -> (n, H*dh)."""
        scores = (q * np.float32(q.shape[-1] ** -0.5)) @ k.transpose(0, 2, 1)
        if mask is not None:
            scores += mask
        out = _softmax(scores) @ v
        return out.transpose(1, 0, 2).reshape(q.shape[1], -1)

    def _mlp(self, prefix, x):
        h = _layer_norm(x, self.w[f"{prefix}.final_layer_norm.weight"], self.w[f"{prefix}.final_layer_norm.bias"])
        return self._p(prefix, _gelu(self._p(prefix, h, "fc1")), "fc2")

    def encode(self, mel):
        w = self.w
        x = _gelu(_conv1d(mel, w["model.encoder.conv1.weight"], w["model.encoder.conv1.bias"], 1).T)
        x = _gelu(_conv1d(x, w["model.encoder.conv2.weight"], w["model.encoder.conv2.bias"], 2))
        x = x + w["model.encoder.embed_positions.weight"][:x.shape[0]]
        for i in range(self.config["encoder_layers"]):
            p = f"model.encoder.layers.{i}"
            h = _layer_norm(x, w[f"{p}.self_attn_layer_norm.weight"], w[f"{p}.self_attn_layer_norm.bias"])
            q = self._split(self._p(f"{p}.self_attn", h, "q_proj"), self.heads)
            k = self._split(self._p(f"{p}.self_attn", h, "k_proj"), self.heads)
            v = self._split(self._p(f"{p}.self_attn", h, "v_proj"), self.heads)
            x = x + self._p(f"{p}.self_attn", self._attend(q, k, v, self.heads), "out_proj")
            x = x + self._mlp(p, x)
        return _layer_norm(x, w["model.encoder.layer_norm.weight"], w["model.encoder.layer_norm.bias"])

    def _decoder_step(self, tokens, offset, cache, cross):
        """Runs the decoder over new tokens at positions offset.. and returns the last position's logits;
        cache holds each layer's self-attention keys and values so far and grows by the new tokens."""
        w = self.w
        n = len(tokens)
        x = self.embed[tokens] + w["model.decoder.embed_positions.weight"][offset:offset + n]
        # a new token sees every earlier one and itself
        mask = np.triu(np.full((n, offset + n), -np.inf, dtype=np.float32), k=offset + 1)
        for i in range(self.config["decoder_layers"]):
            p = f"model.decoder.layers.{i}"
            h = _layer_norm(x, w[f"{p}.self_attn_layer_norm.weight"], w[f"{p}.self_attn_layer_norm.bias"])
            q = self._split(self._p(f"{p}.self_attn", h, "q_proj"), self.decoder_heads)
            k = self._split(self._p(f"{p}.self_attn", h, "k_proj"), self.decoder_heads)
            v = self._split(self._p(f"{p}.self_attn", h, "v_proj"), self.decoder_heads)
            if i in cache:
                k = np.concatenate([cache[i][0], k], axis=1)
                v = np.concatenate([cache[i][1], v], axis=1)
            cache[i] = (k, v)
            x = x + self._p(f"{p}.self_attn", self._attend(q, k, v, self.decoder_heads, mask), "out_proj")
            h = _layer_norm(x, w[f"{p}.encoder_attn_layer_norm.weight"], w[f"{p}.encoder_attn_layer_norm.bias"])
            q = self._split(self._p(f"{p}.encoder_attn", h, "q_proj"), self.decoder_heads)
            x = x + self._p(f"{p}.encoder_attn", self._attend(q, *cross[i], self.decoder_heads), "out_proj")
            x = x + self._mlp(p, x)
        last = _layer_norm(x[-1:], w["model.decoder.layer_norm.weight"], w["model.decoder.layer_norm.bias"])
        return (last @ self.embed.T)[0]

    def prompt(self, language="en", task="transcribe"):
        g = self.generation
        return [g["decoder_start_token_id"], g["lang_to_id"][f"<|{language}|>"], g["task_to_id"][task],
                g["no_timestamps_token_id"]]

    def transcribe(self, samples, language="en", max_tokens=224):
        """The text greedy decoding hears in up to 30 s of 16 kHz mono float samples, and its token ids."""
        audio = self.encode(log_mel(np.asarray(samples, dtype=np.float32), self.filters))
        cross = {}
        for i in range(self.config["decoder_layers"]):
            p = f"model.decoder.layers.{i}.encoder_attn"
            cross[i] = (self._split(self._p(p, audio, "k_proj"), self.decoder_heads),
                        self._split(self._p(p, audio, "v_proj"), self.decoder_heads))
        g = self.generation
        suppressed = np.array(g["suppress_tokens"], dtype=np.int64)
        suppressed_first = np.array(g["begin_suppress_tokens"], dtype=np.int64)
        eot = g["eos_token_id"]
        context = self.prompt(language)
        cache = {}
        logits = self._decoder_step(context, 0, cache, cross)
        out = []
        while len(out) < max_tokens:
            logits[suppressed] = -np.inf
            if not out:
                logits[suppressed_first] = -np.inf
            token = int(np.argmax(logits))
            if token == eot:
                break
            out.append(token)
            logits = self._decoder_step([token], len(context) + len(out) - 1, cache, cross)
        return self.tokens.decode(out).strip(), out
