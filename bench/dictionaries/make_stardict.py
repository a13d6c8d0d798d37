#!/usr/bin/env python3
"""Writes a synthetic StarDict dictionary for the import and lookup benchmarks.

    make_stardict.py OUT_DIR [--entries N] [--seed S] [--html]

OUT_DIR gets bench.ifo, bench.idx, bench.dict and bench.syn: N entries (default
200,000) with IAST headwords made of Sanskrit syllables (in the shape and
length of Monier-Williams' headwords), a synonym for every tenth entry, and
English definitions of 150 to 900 bytes with grammar labels, the way the
Cologne dictionaries' StarDict editions read. Deterministic for a seed.
Nothing it writes is committed.
"""
import argparse
import os
import random
import struct

ONSETS = ["", "k", "kh", "g", "gh", "c", "j", "ṭ", "ḍ", "t", "th", "d", "dh", "n", "p",
          "ph", "b", "bh", "m", "y", "r", "l", "v", "ś", "ṣ", "s", "h", "kṣ", "pr", "tr",
          "br", "sv", "dv", "jñ", "sth"]
VOWELS = ["a", "a", "a", "ā", "i", "ī", "u", "ū", "ṛ", "e", "ai", "o", "au"]
CODAS = ["", "", "", "", "ṃ", "n", "t", "s", "r", "ḥ"]
LABELS = ["m.", "f.", "n.", "mfn.", "ind.", "m. n.", "adj."]
WORDS = ("portion share part quality thread virtue king city god fire water light mind "
         "speech cause reason friend forest river mountain path field house body heart "
         "strength wealth knowledge truth law duty sacrifice hymn seer teacher pupil "
         "village army chariot horse cow gold jewel flower tree fruit seed root").split()


def headword(rng):
    syllables = rng.choice([2, 2, 3, 3, 3, 4, 4, 5])
    word = "".join(rng.choice(ONSETS) + rng.choice(VOWELS) for _ in range(syllables))
    return word + rng.choice(CODAS)


def definition(rng):
    parts = []
    size = rng.randint(150, 900)
    while sum(len(p) + 2 for p in parts) < size:
        parts.append(" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 6))))
    return rng.choice(LABELS) + " " + "; ".join(parts) + "."


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--entries", type=int, default=200000)
    parser.add_argument("--seed", type=int, default=20261218)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    entries = [(headword(rng), definition(rng)) for _ in range(args.entries)]
    # StarDict's index is sorted: ASCII case-folded bytes, then the bytes.
    entries.sort(key=lambda e: (e[0].encode().lower(), e[0].encode()))
    os.makedirs(args.out, exist_ok=True)
    base = os.path.join(args.out, "bench")
    idx = bytearray()
    offset = 0
    with open(base + ".dict", "wb") as dictfile:
        for word, text in entries:
            data = text.encode()
            dictfile.write(data)
            idx += word.encode() + b"\0" + struct.pack(">II", offset, len(data))
            offset += len(data)
    with open(base + ".idx", "wb") as f:
        f.write(idx)
    synonyms = []
    for i in range(0, len(entries), 10):
        synonyms.append((entries[i][0] + "ka", i))
    synonyms.sort(key=lambda s: (s[0].encode().lower(), s[0].encode()))
    with open(base + ".syn", "wb") as f:
        for word, i in synonyms:
            f.write(word.encode() + b"\0" + struct.pack(">I", i))
    with open(base + ".ifo", "w", encoding="utf-8") as f:
        f.write("StarDict's dict ifo file\nversion=2.4.2\n")
        f.write("bookname=Synthetic Sanskrit-English\n")
        f.write("wordcount=%d\nsynwordcount=%d\nidxfilesize=%d\n" %
                (len(entries), len(synonyms), len(idx)))
        f.write("sametypesequence=m\ndescription=Made by make_stardict.py for the benchmarks.\n")


if __name__ == "__main__":
    main()
