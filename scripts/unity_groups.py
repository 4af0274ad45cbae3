#!/usr/bin/env python3
"""Writes cmake/unity_groups.cmake: the groups of files of each game library
and tool that compile as one translation unit.

A group's files are included one after another into one unit, so whatever a
file keeps to itself (an anonymous namespace, a static, a macro, a file-scope
`using namespace`) is seen by the files after it.  A name that two files
define clashes with an error, but a private function can also silently
become a better overload for a call in another file, or a using-directive
can change what a name finds.  Files are therefore grouped only when

  - they open the same namespaces with file-scope `using namespace`, and
  - no private name of either (functions, variables and types read from the
    object file's local symbols, plus the macros it defines) appears as a
    word in the other,

and each group must then compile without a warning.  A file that fits no
group is compiled alone, as is every file added after the list was made:
run this script again after adding files.

usage: scripts/unity_groups.py [--jobs N] [--size N]
(configures a scratch build and compiles every file once at -O0: about a
minute on three cores)
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ('prg/', 'tools/')
# Targets left as single files: test programs link only some of the
# stand-ins' objects, and grouping would pull in one that needs the scene
# library those programs do not link.
UNGROUPED_TARGETS = {'prg_match_standin'}

IDENT = re.compile(r'[A-Za-z_]\w*')


def sources(build):
    """rel path -> (target, compile flags) for every game and tool file."""
    out = {}
    for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
        rel = os.path.relpath(entry['file'], ROOT)
        if not rel.startswith(FOLDERS):
            continue
        target = re.search(r'CMakeFiles/(\w+)\.dir/', entry['command']).group(1)
        toks = entry['command'].split()
        flags = []
        for i, tok in enumerate(toks):
            if tok.startswith(('-D', '-I')):
                flags.append(tok)
            elif tok == '-isystem':
                flags += [tok, toks[i + 1]]
        out[rel] = (target, flags)
    return out


def private_names(rel, flags, scratch):
    """Names the file defines with internal linkage, from its local symbols."""
    obj = os.path.join(scratch, rel.replace('/', '__') + '.o')
    subprocess.run(['g++', '-std=c++20', '-O0', '-g', '-fkeep-static-functions', '-c', os.path.join(ROOT, rel),
                    '-o', obj] + flags, check=True, capture_output=True)
    nm = subprocess.run(['nm', '-C', '-l', '--defined-only', obj], check=True, capture_output=True, text=True)
    names = set()
    here = os.path.join(ROOT, rel) + ':'
    for line in nm.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) < 3 or parts[1] not in 'tbdr':
            continue
        sym, _, where = parts[2].rpartition('\t')
        if not where.startswith(here) or 'lambda' in sym:
            continue
        first = IDENT.match(sym.replace('(anonymous namespace)::', ''))
        if first:
            names.add(first.group(0))
    return names


def describe(rel, flags, scratch):
    src = open(os.path.join(ROOT, rel)).read()
    words = set(IDENT.findall(re.sub(r'//.*', '', src)))
    macros = set(re.findall(r'^\s*#\s*define\s+(\w+)', src, re.M))
    usings = tuple(sorted(re.findall(r'^using namespace ([\w:]+);', src, re.M)))
    return {'words': words, 'private': private_names(rel, flags, scratch) | macros, 'usings': usings}


def clash(a, b):
    return a['usings'] != b['usings'] or a['private'] & b['words'] or b['private'] & a['words']


def compiles(group, flags):
    unit = ''.join('#include "%s"\n' % os.path.join(ROOT, rel) for rel in group)
    run = subprocess.run(['g++', '-std=c++20', '-Wall', '-Wextra', '-Werror', '-fsyntax-only', '-x', 'c++', '-']
                         + flags, input=unit, capture_output=True, text=True)
    return run.returncode == 0


def settle(group, flags):
    """The files of GROUP that compile together, and the ones that do not."""
    if compiles(group, flags):
        return group, []
    kept, left = [], []
    for rel in group:
        (kept if compiles(kept + [rel], flags) else left).append(rel)
    return kept, left


def make_groups(rels, info, flags, size, pool):
    final = []
    pending = rels
    for _ in range(4):
        groups = []
        for rel in pending:
            for group in groups:
                if len(group) < size and not any(clash(info[rel], info[o]) for o in group):
                    group.append(rel)
                    break
            else:
                groups.append([rel])
        pending = []
        for kept, left in pool.map(lambda g: settle(g, flags), [g for g in groups if len(g) > 1]):
            if len(kept) > 1:
                final.append(kept)
            else:
                left = kept + left
            pending += left
        if not pending:
            break
    return final


def main():
    ap = argparse.ArgumentParser(description='Make cmake/unity_groups.cmake.')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--size', type=int, default=8, help='files per group at most')
    args = ap.parse_args()
    scratch = tempfile.mkdtemp(prefix='unity_groups.')
    try:
        subprocess.run(['cmake', '-S', ROOT, '-B', scratch, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Debug', '-DTL_TESTS=ON',
                        '-DTL_UNITY=OFF', '-DCMAKE_C_COMPILER_LAUNCHER=', '-DCMAKE_CXX_COMPILER_LAUNCHER='],
                       check=True, capture_output=True)
        files = sources(scratch)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            info = dict(zip(files, pool.map(lambda rel: describe(rel, files[rel][1], scratch), files)))
            by_target = collections.defaultdict(list)
            for rel in sorted(files):
                by_target[files[rel][0]].append(rel)
            lines = ['# Made by scripts/unity_groups.py: files of one target that compile as one unit.']
            for target, rels in sorted(by_target.items()):
                if target in UNGROUPED_TARGETS:
                    continue
                groups = make_groups(rels, info, files[rels[0]][1], args.size, pool)
                alone = len(rels) - sum(map(len, groups))
                print('%-20s %4d files, %3d groups, %3d alone' % (target, len(rels), len(groups), alone))
                for group in groups:
                    lines.append('tl_unity_group(%s\n  %s)' % (target, '\n  '.join(group)))
    finally:
        shutil.rmtree(scratch)
    with open(os.path.join(ROOT, 'cmake', 'unity_groups.cmake'), 'w') as out:
        out.write('\n'.join(lines) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
