#!/usr/bin/env python3
"""Writes cmake/unity_groups.cmake: the groups of files of each platform and
game library, tool and test program that compile as one translation unit.

A group's files are included one after another into one unit, so whatever a
file keeps to itself (an anonymous namespace, a static, a macro, a file-scope
`using namespace`) is seen by the files after it.  A name that two files
define clashes with an error, but a private function can also silently
become a better overload for a call in another file, or a using-directive
can change what a name finds.  Files are therefore grouped only when

  - they open the same namespaces with file-scope `using namespace`, and
  - no private name of either appears as a word in the other.  A private
    name is one the file declares at namespace scope (in any namespace,
    anonymous or named, or static: variables, functions, templates, types,
    enums and their enumerators, aliases, namespaces, using-declarations)
    whose first declaration is in the file itself, read from clang's syntax
    tree, plus the macros it defines.  A private operator counts as the
    names of its parameters' types.

and each group must then compile without a warning.  A file with compile
options of its own is left alone (CMake compiles it alone anyway).  A test
file keeps its meaning in a group under the same rules: its fixtures and
helpers are private names, and GoogleTest registers each file's tests in
the unit whatever file they come from.  This lowers the risk
that a group changes what a name or a call finds; it does not rule it out.
A file clang cannot parse is left alone and named in the output.  A file
that fits no group is compiled alone, as is every file added after the list
was made: run this script again after adding files or private names.

usage: scripts/unity_groups.py [--jobs N] [--size N] [--test-size N] [--folders F ...]
(needs clang++; configures a scratch build and parses every file once)

--folders regroups only the files under the folders given (tests/ alone takes
minutes; a whole run about 45, most of it reading the game's syntax trees) and
keeps the list's groups of every other folder as they are.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ('src/', 'prg/', 'tools/', 'tests/')
# Targets left as single files: test programs link only some of the
# stand-ins' objects, and grouping would pull in one that needs the scene
# library those programs do not link.
UNGROUPED_TARGETS = {'prg_match_standin'}

IDENT = re.compile(r'[A-Za-z_]\w*')


def sources(build):
    """rel path -> (target, flags for reading the file, flags for compiling a group) for every game, tool and
    test file.  The precompiled header's text is included as the build includes it (the scratch build has no
    precompiled file), and a file's own warning options count: a file with options the others lack is never
    put in a group."""
    out = {}
    for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
        rel = os.path.relpath(entry['file'], ROOT)
        if not rel.startswith(FOLDERS):
            continue
        toks = shlex.split(entry['command'])
        target = re.search(r'CMakeFiles/(\w+)\.dir/', toks[toks.index('-o') + 1]).group(1)
        flags, warnings = [], []
        for i, tok in enumerate(toks):
            if tok.startswith(('-D', '-I')):
                flags.append(tok)
            elif tok in ('-isystem', '-include'):
                flags += [tok, toks[i + 1]]
            elif tok.startswith('-W') and tok not in ('-Wall', '-Wextra', '-Werror'):
                warnings.append(tok)
        # Included one after another, a test file's fixture in an anonymous namespace is in an included
        # file, which is all this warning looks at: the test programs turn it off when they are grouped.
        if rel.startswith('tests/'):
            warnings.append('-Wno-subobject-linkage')
        out[rel] = (target, flags, flags + warnings)
    return out


# Declarations at namespace scope whose name another file's code could find.
NAMED = {'VarDecl', 'FunctionDecl', 'FunctionTemplateDecl', 'CXXRecordDecl', 'ClassTemplateDecl',
         'ClassTemplatePartialSpecializationDecl', 'EnumDecl', 'EnumConstantDecl', 'TypedefDecl', 'TypeAliasDecl',
         'TypeAliasTemplateDecl', 'VarTemplateDecl', 'NamespaceDecl', 'NamespaceAliasDecl', 'UsingDecl',
         'ConceptDecl'}
# Declarations whose members are at namespace scope too (an unscoped enum's enumerators are found without it).
SCOPES = {'TranslationUnitDecl', 'NamespaceDecl', 'LinkageSpecDecl', 'EnumDecl'}
KEYWORDS = {'const', 'volatile', 'unsigned', 'signed', 'int', 'char', 'bool', 'float', 'double', 'long', 'short',
            'void', 'struct', 'class', 'enum', 'auto', 'std', 'size_t', 'noexcept'}


class ParseError(Exception):
    pass


GROUP = re.compile(r'^tl_unity_group\((\w+)\n((?:  \S+\n?)+)\)', re.M)


def kept_groups(path, folders):
    """The groups of the list at PATH whose files are outside FOLDERS, as (target, files)."""
    if not os.path.exists(path):
        return []
    groups = [(target, body.split()) for target, body in GROUP.findall(open(path).read())]
    return [(target, rels) for target, rels in groups if not any(rel.startswith(folders) for rel in rels)]


def run(cmd, **kw):
    """Runs CMD; a failure raises with the command and its error output."""
    done = subprocess.run(cmd, capture_output=True, **kw)
    if done.returncode != 0:
        err = done.stderr if isinstance(done.stderr, str) else done.stderr.decode(errors='replace')
        raise ParseError('%s\nfailed (%d):\n%s' % (' '.join(cmd[:4]) + ' ...', done.returncode, err.strip()[-2000:]))
    return done


def operator_words(node):
    """The words of an operator's parameter types: a private operator can only be picked for a call in
    another file on those types, and such a file names them (or gets them from a call it makes)."""
    qual = re.sub(r'\(anonymous namespace\)::|\b\w+::', '', node.get('type', {}).get('qualType', ''))
    return set(IDENT.findall(qual)) - KEYWORDS


def ast_private_names(ast, main):
    """Names declared at namespace scope in the file MAIN whose first declaration is in MAIN: a definition of
    a function a header declares is the same entity everywhere, so it is left out.

    The dump writes a location's file only when it differs from the one written before it, so the file of
    each location is found by walking the dump in the order it was written."""
    state = {'file': None}
    first_file = {}
    names = set()

    def walk_loc(loc):
        for key, val in loc.items():
            if key == 'file':
                state['file'] = val
            elif key in ('spellingLoc', 'expansionLoc'):
                walk_loc(val)
        return state['file']

    def walk_any(val, at_scope=False):
        if isinstance(val, dict):
            if 'kind' in val:
                walk_node(val, at_scope)
                return
            for key, sub in val.items():
                if key == 'file':
                    state['file'] = sub
                elif key != 'includedFrom':
                    walk_any(sub)
        elif isinstance(val, list):
            for sub in val:
                walk_any(sub, at_scope)

    def walk_node(node, at_scope):
        where = None
        for key, val in node.items():
            if key == 'loc':
                where = walk_loc(val) if val else None
            elif key == 'inner':
                walk_any(val, at_scope and node['kind'] in SCOPES)
            elif key != 'includedFrom' and isinstance(val, (dict, list)):
                walk_any(val)
        prev = node.get('previousDecl')
        first = first_file.get(prev, where) if prev else where
        if 'id' in node:
            first_file[node['id']] = first
        name = node.get('name')
        if not (at_scope and name and node['kind'] in NAMED and where == main and first == main
                and not node.get('isImplicit')):
            return
        if re.match(r'operator\W', name) or name.startswith('operator '):
            names.update(operator_words(node))
        else:
            names.add(name.rpartition('::')[2])

    walk_node(ast, True)
    return names


def clang_headers(files, scratch):
    """Reads each precompiled header once: the files that include one get clang's own precompiled form of it
    for their parse, whose declarations the syntax tree then leaves out (the tests' GoogleTest headers
    made each tree twenty times as large)."""
    made = {}
    for rel, (target, flags, check) in files.items():
        if '-include' not in flags:
            continue
        at = flags.index('-include')
        header = flags[at + 1]
        if header not in made:
            made[header] = os.path.join(scratch, 'clang_pch_%d.pch' % len(made))
            run(['clang++', '-std=c++20', '-x', 'c++-header', header, '-o', made[header]]
                + flags[:at] + flags[at + 2:])
        files[rel] = (target, flags[:at] + ['-include-pch', made[header]] + flags[at + 2:], check)


def private_names(rel, flags):
    """Every name the file declares for itself at namespace scope, from clang's syntax tree."""
    path = os.path.join(ROOT, rel)
    dump = run(['clang++', '-std=c++20', '-Xclang', '-ast-dump=json', '-fsyntax-only', path] + flags)
    return ast_private_names(json.loads(dump.stdout), path)


def describe(rel, flags):
    """The file's words, private names and using-directives; None if clang cannot parse it."""
    try:
        private = private_names(rel, flags)
    except ParseError as err:
        print('%s: left alone, clang could not parse it:\n%s' % (rel, err), file=sys.stderr)
        return None
    src = open(os.path.join(ROOT, rel)).read()
    words = set(IDENT.findall(re.sub(r'//.*', '', src)))
    macros = set(re.findall(r'^\s*#\s*define\s+(\w+)', src, re.M))
    usings = tuple(sorted(re.findall(r'^using namespace ([\w:]+);', src, re.M)))
    return {'words': words, 'private': private | macros, 'usings': usings}


def clash(a, b):
    if a is None or b is None:
        return True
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
    # A test unit spends most of its time generating unoptimised sanitized code, much of it GoogleTest's and the
    # standard library's templates, which every unit instantiates again: two groups of 8 test files compiled as one
    # unit took 17 % and 32 % less CPU time than apart (test_ui, measured); groups of up to 32 took more than
    # those of 16 (test_match's first group of 32 files 43.6 s against 17-18 s for each of 16).
    ap.add_argument('--test-size', type=int, default=16, help='files per group of a test program at most')
    ap.add_argument('--folders', nargs='+', default=list(FOLDERS), choices=FOLDERS,
                    help='regroup only these folders, keeping the list\'s other groups')
    args = ap.parse_args()
    folders = tuple(args.folders)
    list_path = os.path.join(ROOT, 'cmake', 'unity_groups.cmake')
    kept = kept_groups(list_path, folders)
    scratch = tempfile.mkdtemp(prefix='unity_groups.')
    try:
        run(['cmake', '-S', ROOT, '-B', scratch, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Debug', '-DTL_TESTS=ON',
             '-DTL_UNITY=OFF', '-DCMAKE_C_COMPILER_LAUNCHER=', '-DCMAKE_CXX_COMPILER_LAUNCHER='])
        files = {rel: v for rel, v in sources(scratch).items() if rel.startswith(folders)}
        clang_headers(files, scratch)
        # The syntax trees are large: reading them takes a process each, not a thread.
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as procs:
            info = dict(zip(files, procs.map(describe, files, [files[rel][1] for rel in files])))
        own_options = []
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            by_target = collections.defaultdict(list)
            for rel in sorted(files):
                by_target[files[rel][0]].append(rel)
            for target, rels in by_target.items():
                usual = collections.Counter(tuple(files[rel][2]) for rel in rels).most_common(1)[0][0]
                own_options += [rel for rel in rels if tuple(files[rel][2]) != usual]
                rels[:] = [rel for rel in rels if tuple(files[rel][2]) == usual]
            lines = ['# Made by scripts/unity_groups.py: files of one target that compile as one unit.']
            made = []
            for target, rels in sorted(by_target.items()):
                if target in UNGROUPED_TARGETS:
                    continue
                size = args.test_size if target.startswith('test_') else args.size
                groups = make_groups(rels, info, files[rels[0]][2], size, pool) if rels else []
                alone = len(rels) - sum(map(len, groups))
                print('%-20s %4d files, %3d groups, %3d alone' % (target, len(rels), len(groups), alone))
                made += [(target, group) for group in groups]
            for rel in own_options:
                print('%s: left alone, it has compile options of its own' % rel)
            # The groups kept and the ones made, in the order of their targets (a sort that keeps each
            # target's groups in the order they were made).
            for target, group in sorted(kept + made, key=lambda g: g[0]):
                lines.append('tl_unity_group(%s\n  %s)' % (target, '\n  '.join(group)))
    finally:
        shutil.rmtree(scratch)
    with open(list_path, 'w') as out:
        out.write('\n'.join(lines) + '\n')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main())
    except ParseError as err:
        print('unity_groups.py: %s' % err, file=sys.stderr)
        sys.exit(1)
