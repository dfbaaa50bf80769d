#!/usr/bin/env python3
"""Splits the asset pack into the browser version's shares (web/shares.txt):
split-pack.py SHARES PACK STAGING. Each share's files are linked into STAGING/NAME/, and
STAGING/shares.json tells the page which screens need which shares."""
import json
import os
import sys


def read_shares(path):
    shares = []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, rest = line.split(':', 1)
        screens, paths = rest.split('|', 1)
        shares.append((name.strip(), screens.split(), paths.split()))
    return shares


def pack_files(pack):
    for folder, _, names in os.walk(pack):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), pack)
            if not relative.startswith('.assetgen'):
                yield relative


def named(relative, path):
    """True when `path` names the file (with or without its extension) or a folder above it."""
    return relative.startswith(path.rstrip('/') + '/') or path in (relative, os.path.splitext(relative)[0])


def owner(relative, shares):
    for name, _, paths in shares:
        if any(named(relative, p) for p in paths):
            return name
    return 'home'


def main(shares_file, pack, staging):
    shares = read_shares(shares_file)
    files = sorted(pack_files(pack))
    for name, _, paths in shares:
        for p in paths:
            if not any(named(f, p) for f in files):
                sys.exit(f'{shares_file}: share "{name}" names {p}, which the pack does not have')
    last = {}
    for relative in files:
        share = owner(relative, shares)
        target = os.path.join(staging, share, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.link(os.path.join(pack, relative), target)
        last[share] = '/assets/' + relative
    manifest = {
        'screens': {},
        # The file that a share's loader writes last: once it is there, the whole share is.
        'shares': {name: {'script': f'share-{name}.js', 'last': last[name]} for name, _, _ in shares},
    }
    for name, screens, _ in shares:
        for screen in screens:
            manifest['screens'].setdefault(screen, []).append(name)
    with open(os.path.join(staging, 'shares.json'), 'w', encoding='utf-8') as out:
        json.dump(manifest, out, indent=1, sort_keys=True)


if __name__ == '__main__':
    main(*sys.argv[1:])
