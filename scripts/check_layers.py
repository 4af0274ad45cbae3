#!/usr/bin/env python3
"""Checks that every #include of src/, prg/, tools/, tests/, bench/ and
fuzz/ points to the file's own folder or one of a lower layer, and that the
folders' include graph has no circle.

The layers are written in scripts/layers.txt.  Each include is resolved as
the compiler resolves it: a quoted one in the including file's folder, then
src/, then the checkout, so a bare "name.h" or a "../folder/name.h" counts
for the folder it lands in; an <angled> one in src/ and the checkout only,
so <prg/ai/zones.h> counts like "prg/ai/zones.h" and <SDL2/SDL.h> is left
alone.  An include that names no existing file is
placed by its own path ("prg/ai/x.h", "core/x.h"); one that names no
folder at all (a generated header) is left alone.

A header named *_local.h is private to its folder: a file of another folder
including it fails, whatever the layers say.  The tests, the fuzz targets and
the benchmarks are exempt: they reach a folder's private parts to test them.

The includes that break the order today are listed in
scripts/layers_known.txt, one "FILE -> INCLUDED FILE" a line, with each
circle among the folders as "circle FOLDER FOLDER ...".  The check accepts
what the list names and fails on anything else, and on a line that no
longer holds, so the list only ever shrinks.

usage: check_layers.py [ROOT]               check (default: this checkout)
       check_layers.py --violations [ROOT]  print what breaks the order now,
                                            in the form of the known list
       check_layers.py --graph [ROOT]       print the folders' include graph
"""
import collections
import os
import re
import sys

CHECKED = ('src', 'prg', 'tools', 'tests', 'bench', 'fuzz')
SUFFIXES = ('.h', '.cpp', '.c', '.inc')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"]*)"|<([^>]*)>)', re.M)
LAYERS = 'scripts/layers.txt'
PRIVATE_SUFFIX = '_local.h'
PRIVATE_READERS = ('tests', 'bench', 'fuzz')   # may include another folder's private header
KNOWN = 'scripts/layers_known.txt'


class Fault(Exception):
    pass


def folder_of(path):
    """The checked folder a root-relative path belongs to, or None."""
    parts = path.split('/')
    if parts[0] in ('src', 'prg'):
        return parts[0] + '/' + parts[1] if len(parts) > 2 else None
    return parts[0] if parts[0] in CHECKED else None


def read_layers(root):
    """-> (rank of each folder, set of allowed (from, to) peer pairs)."""
    rank, allowed = {}, set()
    with open(os.path.join(root, LAYERS)) as f:
        for number, line in enumerate(f, 1):
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'allow':
                if len(words) != 4 or words[2] != '>':
                    raise Fault(f'{LAYERS}:{number}: write "allow FROM > TO"')
                allowed.add((words[1], words[3]))
                continue
            for name in words:
                if name in rank:
                    raise Fault(f'{LAYERS}:{number}: {name} has a layer already')
                rank[name] = number
    for a, b in allowed:
        if rank.get(a) is None or rank.get(a) != rank.get(b):
            raise Fault(f'{LAYERS}: "allow {a} > {b}" names no two folders of one layer')
    return rank, allowed


def sources(root):
    for top in CHECKED:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def resolve(root, files, rel, text, angled):
    """The root-relative file an include of REL names, or a path to place
    it by when no such file exists, or None.  FILES: every checked file;
    ANGLED: the include is written <text>, which skips REL's own folder."""
    here = os.path.normpath(os.path.join(os.path.dirname(rel), text))
    search = (os.path.normpath('src/' + text), os.path.normpath(text))
    for candidate in search if angled else (here,) + search:
        if candidate in files:
            return candidate
    # A file that is not there yet: placed by the folder its path names.
    candidates = (here,) if text.startswith('.') and not angled else (os.path.normpath(text), os.path.normpath('src/' + text))
    for candidate in candidates:
        folder = folder_of(candidate)
        if folder and os.path.isdir(os.path.join(root, folder)):
            return candidate
    return None


def scan(root, rank):
    """-> (list of (file, line, text, target, from, to) for every include
    between two folders, faults)."""
    edges, faults = [], []
    unplaced = set()
    order = list(sources(root))
    files = set(order)
    for rel in order:
        own = folder_of(rel)
        if own is None:
            continue
        if own not in rank:
            if own not in unplaced:
                faults.append(f'{rel}: folder {own} has no layer in {LAYERS}')
                unplaced.add(own)
            continue
        with open(os.path.join(root, rel), errors='replace') as f:
            text = f.read()
        number, counted = 1, 0
        for m in INCLUDE.finditer(text):
            number += text.count('\n', counted, m.start())
            counted = m.start()
            name = m.group(1) if m.group(1) is not None else m.group(2)
            target = resolve(root, files, rel, name, m.group(1) is None)
            to = folder_of(target) if target else None
            if to is None or to == own:
                continue
            if target.endswith(PRIVATE_SUFFIX) and own not in PRIVATE_READERS:
                faults.append(f'{rel}:{number}: includes "{name}", a header private to {to}')
            if to not in rank:
                faults.append(f'{rel}:{number}: includes "{name}" of folder {to}, '
                              f'which has no layer in {LAYERS}')
                continue
            edges.append((rel, number, name, target, own, to))
    return edges, faults


def breaks_order(rank, allowed, own, to):
    return not (rank[to] < rank[own] or (own, to) in allowed)


def circles(edges):
    """The folder sets that include each other round a circle (the graph's
    strongly connected parts of more than one folder), each sorted."""
    graph = collections.defaultdict(set)
    for e in edges:
        graph[e[4]].add(e[5])
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        # Tarjan's algorithm; the graph has a few dozen folders.
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(found)


def current(root):
    """-> (edges, faults, the known-list lines that hold now)."""
    rank, allowed = read_layers(root)
    edges, faults = scan(root, rank)
    lines = sorted({f'{e[0]} -> {e[3]}' for e in edges if breaks_order(rank, allowed, e[4], e[5])})
    lines += ['circle ' + ' '.join(c) for c in circles(edges)]
    return rank, allowed, edges, faults, lines


def read_known(root):
    path = os.path.join(root, KNOWN)
    if not os.path.isfile(path):
        return {}
    known = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            text = ' '.join(line.split('#', 1)[0].split())
            if text:
                known[text] = number
    return known


def check(root):
    rank, allowed, edges, faults, lines = current(root)
    known = read_known(root)
    now = set(lines)
    for e in edges:
        if breaks_order(rank, allowed, e[4], e[5]) and f'{e[0]} -> {e[3]}' not in known:
            faults.append(f'{e[0]}:{e[1]}: {e[4]} includes "{e[2]}" of {e[5]}, which is not below it')
    for line in lines:
        if line.startswith('circle ') and line not in known:
            faults.append(f'the folders {line[7:]} include each other round a circle')
    for line, number in sorted(known.items(), key=lambda kv: kv[1]):
        if line not in now:
            faults.append(f'{KNOWN}:{number}: "{line}" no longer holds; remove the line')
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def print_graph(root):
    rank, allowed, edges, faults, lines = current(root)
    count = collections.Counter((e[4], e[5]) for e in edges)
    for (a, b), n in sorted(count.items(), key=lambda kv: (rank[kv[0][0]], kv[0])):
        mark = '  UP' if breaks_order(rank, allowed, a, b) else ''
        print(f'{a} -> {b} {n}{mark}')
    for line in lines:
        if line.startswith('circle '):
            print(line)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def main(argv):
    mode = 'check'
    if argv and argv[0] in ('--violations', '--graph'):
        mode = argv.pop(0)
    if len(argv) > 1 or (argv and argv[0].startswith('-')):
        print(__doc__.split('usage: ')[1], file=sys.stderr)
        return 2
    root = argv[0] if argv else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    try:
        if mode == '--graph':
            return print_graph(root)
        if mode == '--violations':
            rank, allowed, edges, faults, lines = current(root)
            for fault in faults:
                print(fault, file=sys.stderr)
            print('\n'.join(lines))
            return 1 if faults else 0
        return check(root)
    except (Fault, OSError) as e:
        print(e, file=sys.stderr)
        return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
