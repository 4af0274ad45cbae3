#!/usr/bin/env python3
"""Flags match code whose random draws the compiler may order as it likes.

The match random channel must be drawn in the same order in every build
(replays and network play replay it).  C++ leaves the order of the operands
of `+`, `*`, ... and of a call's arguments to the compiler, so two calls
that draw (directly, or through any function that draws) must not be
siblings in one expression: `a() + b()` or `f(a(), b())`.  `?:`, `||`,
`&&` and a declaration's commas do order them, and a call nested inside
another's argument runs first, so those are accepted.

The scan is textual: it finds function definitions by their layout (name
at the line start, body brace on the next line), follows calls by name,
and reports each statement with two unordered drawing calls.  Exit status
1 when it finds any.
"""
import glob
import os
import re
import sys

DRAWS = {'mtRandom', 'mtRandomPercent', 'mtRandomSigned'}
# Short local helper names defined in several files; following them by name
# would mark every file's helper as drawing.
AMBIGUOUS = {'D', 'start', 'end', 'begin', 'draw', 'place', 'hold', 'wait', 'decided', 'tail', 'sk', 'mid',
             'toPoint'}

HEADER = re.compile(r'^[A-Za-z_][^\n;(]*?\b([A-Za-z_]\w*)\(([^;{}\n]*)\)\s*(?:const\s*)?\n\{', re.M)
CALL = re.compile(r'\b([A-Za-z_]\w*)\s*\(')
TOKEN = re.compile(r'\|\||&&|->|[A-Za-z_]\w*|[()?:,.]|[^\sA-Za-z_()?:,.]')


def strip(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\])*"', '""', text)


def body_end(text, i):
    depth = 1
    while i < len(text) and depth:
        c = text[i]
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
        i += 1
    return i


def drawing_functions(sources):
    calls = {}
    for text in sources.values():
        for m in HEADER.finditer(text):
            body = text[m.end():body_end(text, m.end())]
            calls.setdefault(m.group(1), set()).update(CALL.findall(body))
    draws = set(DRAWS)
    changed = True
    while changed:
        changed = False
        for name, called in calls.items():
            if name not in draws and name not in AMBIGUOUS and called & draws:
                draws.add(name)
                changed = True
    return draws


def unordered(statement, draws):
    """Lists of sibling drawing calls with no sequencing between them."""
    tokens = TOKEN.findall(statement)
    stack = [[0, 0]]  # (group id, segment) per open parenthesis
    groups = 0
    seen = {}
    for i, t in enumerate(tokens):
        if t == '(':
            groups += 1
            stack.append([groups, 0])
        elif t == ')':
            if len(stack) > 1:
                stack.pop()
        elif t in ('?', ':', '||', '&&') or (t == ',' and len(stack) == 1):
            stack[-1][1] += 1
        elif (t in draws and i + 1 < len(tokens) and tokens[i + 1] == '('
              and (i == 0 or tokens[i - 1] not in ('.', '->'))):
            seen.setdefault(tuple(stack[-1]), []).append(t)
    return [names for names in seen.values() if len(names) >= 2]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = sorted(glob.glob(os.path.join(root, 'prg', '**', '*.cpp'), recursive=True) +
                   glob.glob(os.path.join(root, 'prg', '**', '*.h'), recursive=True))
    sources = {p: strip(open(p, encoding='utf-8', errors='replace').read()) for p in paths}
    draws = drawing_functions(sources)
    found = 0
    for path, text in sources.items():
        for statement in re.split(r'[;{}]', text):
            for names in unordered(statement, draws):
                found += 1
                print('%s: unordered random draws %s in: %s' %
                      (os.path.relpath(path, root), ', '.join(names), ' '.join(statement.split())[:200]))
    if found:
        print('%d statement(s): take each draw in its own statement, in the written order' % found)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
