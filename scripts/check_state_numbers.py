#!/usr/bin/env python3
"""Fails where an action state is written as a bare number although
prg/match/core/act_states.h names it, and likewise for the camera modes,
the phase levels, the scene and phase codes and the named scene kinds.

What it catches, in prg/ (above prg/match), tools/ and tests/:
  - a state field compared with or set to a number: `p->actState == 7`,
    `p->actState = 130;`, `p->actPending != 4` (relational tests against
    128 are left alone: "< 128" reads "not a keeper state");
  - the case labels of a switch on a state field: `switch (p->actState) {
    case 27: ...`;
  - the entry helpers that take a state as an argument:
    `enter(w, 18, 0)`, `csEnter(p, 24, 0)`, `mtActionStateSet(44, ...)`;
  - each state a choice picks for those helpers or a state field, nested
    or not: `enter(k, goal ? 51 : 130, 0)`, `p->actState = a ? 7 : b ? 9 : 1;`;
  - the states of a list a state field, or a local copied from one, is
    looked up in: `IN_LIST(p->actState, 46, 50)`, `kindIn(s, {12, 13})`;
  - a helper of the file or of its folder's own header whose parameter is
    a state (`static void react(PlayerObject *a, uint16_t motion, uint8_t
    state)`), where it is called, a choice there included: `react(a, m, 18)`;
  - a table a loop tests a state field against or installs handlers for:
    `static const uint8_t kinds[] = {5, 6};` with `for (uint8_t s : kinds)
    if (h->actState == s)`, or `for (uint8_t c : codes) s_states[c] = fn;`.
What it does not catch: a state held in a parameter and compared there,
other tables, what a function returns, and numbers that stand for a
state without any of the forms above.  A sub-state (actSub) is not a state.  The goal celebration keeps
its follow-on code in actPending, so actPending is not checked there.

The same run checks the other codes that have names, where they are
written as a bare number in the forms below:
  - camera modes (prg/match/present/camera.h, MT_CAM_MODE_*):
    `mtCameraModeRequest(3)`, `mtCameraModeSet(0)`,
    `mtCameraModeGet() == 22`, `mtCam.modeGet() != 9`;
  - the scene, phase and step levels and the scene and phase codes
    (prg/match/core/match.h, MT_LEVEL_*, MT_SCENE_*, MT_PHASE_*):
    `mtPhaseGet(1)`, `mtPhaseSet(MT_LEVEL_SCENE, 5)`,
    `mtPhaseGet(MT_LEVEL_PHASE) == 7`, `mtPhaseSet(MT_LEVEL_PHASE, 2)`;
  - the celebration kinds and the foul scene kinds that have names
    (prg/scenes/scene_kinds.h, prg/match/people/people.h):
    `celebState.kind == 25`, `phsFoulKind() == 3`, `outcomeSet(0)`, the
    case labels of a switch on the celebration kind, and a local copy of
    the kind compared or switched on over the rest of its block;
  - a phase held in a local copied from the phase getter or a `phase()`
    helper, compared or switched on: `uint8_t ph = phase(); ... ph == 9`,
    `switch (ph) { case 3: ...`, `phase() != 1`, and the lists handed to
    `phaseIn({3, 4, 9})`;
  - the phase bytes of the network sync (localPhase, peerPhase,
    pendingPhase) compared, switched on or set, and `phaseAdopt(0)`; 0 in
    pendingPhase reads "none" and is left alone.

Usage: check_state_numbers.py [ROOT] [FILE...]   (default: this checkout)
"""
import os
import re
import sys

ENTRY_HELPERS = ('enter', 'csEnter', 'enterState', 'toState', 'knEnter', 'mtActionStateSet')
# Files where a helper of that name takes something other than a state.
HELPER_ELSEWHERE = ('prg/ai/onball/', 'prg/scenes/offside_appeal.cpp')
# Files where the phase byte counts the steps of a pre-play scene, not a phase code.
PHASE_AS_STEP = ('prg/match/core/preplay.cpp',)
BELOW = ('prg/data/', 'prg/motion/', 'prg/scene/', 'prg/sound/', 'prg/ui/', 'prg/savui/', 'prg/model/')


def named_states(root):
    text = open(os.path.join(root, 'prg/match/core/act_states.h')).read()
    return {int(v) for v in re.findall(r'^\s*ACT_ST_\w+\s*=\s*(\d+)\s*,', text, re.M)}


def named_codes(root, rel, prefix):
    """The values of the enumerators with the prefix in the header (none when it is missing)."""
    path = os.path.join(root, rel)
    if not os.path.exists(path):
        return set()
    return {int(v) for v in re.findall(r'^\s*' + prefix + r'\w*\s*=\s*(\d+)\s*,', open(path).read(), re.M)}


def code_rules(root):
    """(pattern, named values, what) for each named code: group 1 of the pattern is the bare number."""
    cam = named_codes(root, 'prg/match/present/camera.h', 'MT_CAM_MODE_')
    levels = named_codes(root, 'prg/match/core/match.h', 'MT_LEVEL_')
    scenes = named_codes(root, 'prg/match/core/match.h', 'MT_SCENE_')
    phases = named_codes(root, 'prg/match/core/match.h', 'MT_PHASE_')
    celeb = named_codes(root, 'prg/scenes/scene_kinds.h', 'PHS_CELEB_KIND_')
    foul = named_codes(root, 'prg/match/people/people.h', 'MT_FOUL_SCENE_')
    cmp = r'\s*(?:==|!=)\s*(\d+)\b(?![.\w])'
    return [
        (re.compile(r'\bmtCameraMode(?:Request|Set)\(\s*(\d+)\s*\)'), cam, 'camera mode'),
        (re.compile(r'(?:\bmtCameraModeGet\(\)|\bmtCam\.modeGet\(\))' + cmp), cam, 'camera mode'),
        (re.compile(r'\bmtPhase(?:Get|Set|Next)\(\s*(\d+)\s*[,)]'), levels, 'phase level'),
        (re.compile(r'\bmtPhaseSet\(\s*MT_LEVEL_SCENE\s*,\s*(\d+)\s*\)'), scenes, 'scene code'),
        (re.compile(r'\bmtPhaseGet\(\s*MT_LEVEL_SCENE\s*\)' + cmp), scenes, 'scene code'),
        (re.compile(r'\bmtPhaseSet\(\s*MT_LEVEL_PHASE\s*,\s*(\d+)\s*\)'), phases, 'phase'),
        (re.compile(r'\bmtPhaseGet\(\s*MT_LEVEL_PHASE\s*\)' + cmp), phases, 'phase'),
        (re.compile(r'\bcelebState\.kind\s*(?:==|!=|=)\s*(\d+)\b(?![.\w])'), celeb, 'celebration kind'),
        (re.compile(r'(?:\bphsFoulKind\(\)|\bfoul\.outcome)' + cmp), foul, 'foul scene kind'),
        (re.compile(r'\boutcomeSet\(\s*(\d+)\s*\)'), foul, 'foul scene kind'),
        (re.compile(r'\bphaseAdopt\(\s*(\d+)\s*\)'), phases, 'phase'),
    ]


# Every rule's number is a run of digits: a line without one cannot match,
# and most lines have none (the tree's check took most of its time on them).
DIGIT = re.compile(r'\d')


def check_codes(root, rel, rules):
    """Bare numbers of the other named codes: (line number, what, line)."""
    bad = []
    # One search for any rule first: most lines with a digit match none.
    anyRule = re.compile('|'.join('(?:' + pattern.pattern + ')' for pattern, _, _ in rules))
    for n, line in enumerate(open(os.path.join(root, rel), errors='replace').read().split('\n'), 1):
        code = line.split('//', 1)[0]
        if not DIGIT.search(code) or not anyRule.search(code):
            continue
        for pattern, named, what in rules:
            if any(int(m.group(1)) in named for m in pattern.finditer(code)):
                bad.append((n, what, line.strip()))
    return bad


PHASE_GETTER = r'(?:\bmtPhaseGet\(\s*MT_LEVEL_PHASE\s*\)|(?<![\w.>])phase\(\))'
# The phase bytes the network sync keeps: the own, the peer's and the one to
# adopt, where 0 (the kick-off) in pendingPhase means none.
PHASE_FIELDS = r'[\w>\-.\[\]]*\b(?:localPhase|peerPhase|pendingPhase)\b'


def switch_cases(text, subject):
    """Line numbers and values of the case labels at the top of switches whose subject matches."""
    found = []
    for m in re.finditer(r'switch\s*\(\s*(?:' + subject + r')\s*\)\s*\{', text):
        depth, j = 1, m.end()
        while j < len(text) and depth:
            c = text[j]
            if c == '{':
                depth += 1
            elif c == '}':
                depth -= 1
            elif depth == 1 and text.startswith('case ', j):
                k = re.match(r'case\s+(\d+)\s*:', text[j:])
                if k:
                    found.append((text.count('\n', 0, j) + 1, int(k.group(1))))
            j += 1
    return found


def check_phase_copies(root, rel, phases):
    """Bare phase numbers against a copy of the phase, the phase() helper or in a phaseIn list."""
    if rel in PHASE_AS_STEP:
        return []
    text = open(os.path.join(root, rel), errors='replace').read()
    names = set(re.findall(r'\b(\w+)\s*=\s*' + PHASE_GETTER + r'\s*;', text))
    subject = '|'.join([PHASE_GETTER, PHASE_FIELDS] + [r'\b' + n + r'\b' for n in sorted(names)])
    cmp = re.compile(r'(' + subject + r')\s*(?:==|!=)\s*(\d+)\b(?![.\w])')
    stored = re.compile(r'(' + PHASE_FIELDS + r')\s*=\s*(\d+)\b(?![.\w])')
    lists = re.compile(r'\bphaseIn\(\s*\{([^}]*)\}')
    # Every form above needs one of these words on the line.
    words = ['mtPhaseGet', 'phase()', 'localPhase', 'peerPhase', 'pendingPhase', 'phaseIn'] + sorted(names)
    lines = text.split('\n')
    bad = []
    for n, line in enumerate(lines, 1):
        code = line.split('//', 1)[0]
        if not DIGIT.search(code) or not any(w in code for w in words):
            continue
        values = [int(m.group(2)) for m in list(cmp.finditer(code)) + list(stored.finditer(code))
                  if not (m.group(2) == '0' and m.group(1).endswith('pendingPhase'))]
        values += [int(v) for m in lists.finditer(code) for v in re.findall(r'\b(\d+)\b', m.group(1))]
        if any(v in phases for v in values):
            bad.append((n, lines[n - 1].strip()))
    bad += [(n, lines[n - 1].strip()) for n, v in switch_cases(text, subject) if v in phases]
    return sorted(set(bad))


CELEB_KIND = r'[\w>\-.\[\]]*\bcelebState\.kind\b'


def check_celebration_kinds(root, rel, kinds):
    """Bare named celebration kinds in the case labels of a switch on the
    kind, and against a local copy of it over the rest of its block:
    `switch (phsRecords.celebState.kind) { case 72: ...`,
    `uint8_t k = phsRecords.celebState.kind; ... k == 72`."""
    text = strip_comments(open(os.path.join(root, rel), errors='replace').read())
    bad = {n for n, v in switch_cases(text, CELEB_KIND) if v in kinds}
    for m in re.finditer(r'\b(\w+)\s*=\s*' + CELEB_KIND + r'\s*;', text):
        lo, hi = m.end(), block_end(text, m.end())
        copy = r'(?<![\w.>])' + m.group(1) + r'\b'
        first = text.count('\n', 0, lo)
        bad |= {first + n for n, v in switch_cases(text[lo:hi], copy) if v in kinds}
        for k in re.finditer(copy + r'\s*(?:==|!=)\s*(\d+)\b(?![.\w])', text[lo:hi]):
            if int(k.group(1)) in kinds:
                bad.add(text.count('\n', 0, lo + k.start()) + 1)
    lines = text.split('\n')
    return [(n, lines[n - 1].strip()) for n in sorted(bad)]


def celebration(path):
    return '/celebration/' in path or os.path.basename(path).startswith('celeb')


def switch_case_lines(text):
    """Line numbers and values of the case labels at the top of switches on a state field."""
    return switch_cases(text, r'[\w>\-.\[\]]*\bactState')


def check_file(root, rel, named):
    text = open(os.path.join(root, rel), errors='replace').read()
    fields = 'actState' if celebration(rel) else '(?:actState|actPending)'
    field = re.compile(r'\b' + fields + r'\s*(==|!=|=|<=|>=|<|>)\s*(\d+)\b(?![.\w])')
    helper_ok = not rel.startswith(HELPER_ELSEWHERE)
    helper = re.compile(r'(?<![\w.>])(' + '|'.join(ENTRY_HELPERS) + r')\(([^(),]*,\s*)?(\d+)\s*[,)]')
    bad = []
    for n, line in enumerate(text.split('\n'), 1):
        code = line.split('//', 1)[0]
        for m in field.finditer(code):
            v = int(m.group(2))
            if v in named and not (v == 128 and m.group(1) in ('<', '>', '<=', '>=')):
                bad.append((n, line.strip()))
        for m in helper.finditer(code) if helper_ok else ():
            first_arg = m.group(1) == 'mtActionStateSet'
            if (m.group(2) is None) == first_arg and int(m.group(3)) in named:
                bad.append((n, line.strip()))
    lines = text.split('\n')
    bad += [(n, lines[n - 1].strip()) for n, v in switch_case_lines(text) if v in named]
    return sorted(set(bad))


def block_end(text, pos):
    """The end of the brace block that holds pos."""
    depth = 0
    for j in range(pos, len(text)):
        depth += (text[j] == '{') - (text[j] == '}')
        if depth < 0:
            return j
    return len(text)


def list_numbers(text, start):
    """(offset, number) of the bare numbers after the first argument of the
    list call whose '(' is at start: `IN_LIST(s, 12, 13)`, `kindIn(s, {12, 13})`."""
    depth, j = 0, start
    while j < len(text):
        depth += (text[j] in '([{') - (text[j] in ')]}')
        if depth == 0:
            break
        j += 1
    comma = text.find(',', start, j)
    if comma < 0:
        return []
    return [(comma + 1 + m.start(), int(m.group(0)))
            for m in re.finditer(r'(?<![\w.])\d+\b(?![.\w])', text[comma + 1:j])]


def operands_masked(expr):
    """expr with each bracketed group that an operator other than a choice
    goes on to use blanked: in `(s ? -1 : 1) > 9 ? a : b` the inner choice
    picks no result, while `cast(c ? 624 : m)` still does."""
    out, stack = list(expr), []
    for j, ch in enumerate(expr):
        if ch == '(':
            stack.append(j)
        elif ch == ')' and stack:
            i = stack.pop()
            rest = expr[j + 1:].lstrip()
            if rest and rest[0] not in '):,;?' or rest.startswith('?'):
                out[i + 1:j] = ' ' * (j - i - 1)
    return ''.join(out)


PICKED = r'(?:\?\s*(\d+)\s*(?=:)|:\s*(\d+)\s*(?=$|\)|:))'


def picked(expr, named):
    """Whether a choice, nested or not, picks a named state: `c ? 51 : 130`."""
    return '?' in expr and any(int(k.group(1) or k.group(2)) in named
                               for k in re.finditer(PICKED, operands_masked(expr)))


def check_choices(root, rel, named):
    """Bare states a choice picks for a state field or an entry helper."""
    text = re.sub(r'//[^\n]*', '', open(os.path.join(root, rel), errors='replace').read())
    fields = 'actState' if celebration(rel) else '(?:actState|actPending)'
    exprs = [(m.start(), m.group(1)) for m in re.finditer(r'\b' + fields + r'\s*=\s*([^;=][^;]*);', text)]
    if not rel.startswith(HELPER_ELSEWHERE):
        for m in re.finditer(r'(?<![\w.>])(' + '|'.join(ENTRY_HELPERS) + r')\(', text):
            args = top_args(text, m.end() - 1)
            i = 0 if m.group(1) == 'mtActionStateSet' else 1
            if i < len(args):
                exprs.append((m.start(), args[i]))
    lines = text.split('\n')
    bad = {text.count('\n', 0, at) + 1 for at, e in exprs if picked(e.strip(), named)}
    return [(n, lines[n - 1].strip()) for n in sorted(bad)]


def top_args(text, start):
    """The argument texts of the call whose '(' is at start."""
    depth, args, cur = 0, [], ''
    for c in text[start:]:
        depth += (c in '([{') - (c in ')]}')
        if depth == 0:
            return args + [cur]
        if c == ',' and depth == 1:
            args.append(cur)
            cur = ''
        elif depth > 1 or c != '(':
            cur += c
    return args


def check_lists(root, rel, named):
    """Bare states in a list a state field, or a local copied from one, is looked up in."""
    text = re.sub(r'//[^\n]*', '', open(os.path.join(root, rel), errors='replace').read())
    field = r'[\w>\-.\[\]]*\bactState'
    scopes = [(field, 0, len(text))]
    for m in re.finditer(r'\b(?:const\s+)?(?:uint8_t|int32_t|int|auto)\s+(\w+)\s*=\s*' + field + r'\s*;', text):
        scopes.append((r'(?<![\w.>])' + m.group(1), m.end(), block_end(text, m.end())))
    bad = set()
    for subject, lo, hi in scopes:
        call = r'(?<![\w.>:])(?:IN_LIST|inList|\w+In)\s*\(\s*(?:' + subject + r')\s*,'
        for m in re.finditer(call, text[:hi]):
            if m.start() < lo:
                continue
            open_at = text.index('(', m.start())
            for at, v in list_numbers(text, open_at):
                if v in named:
                    bad.add(text.count('\n', 0, at) + 1)
    lines = text.split('\n')
    return [(n, lines[n - 1].strip()) for n in sorted(bad)]


DECLARED = re.compile(r'\b(?:static\s+)?[\w:<>*&\s]+?\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*(?:\{|;)')
# A helper's parameter that holds an action state.
STATE_PARAM = re.compile(r'^(?:const\s+)?(?:uint8_t|int32_t|int)\s+state$')


def helpers_taking(text, param):
    """Name -> argument position of the functions declared or defined in
    text with a parameter the pattern param matches."""
    found = {}
    for m in DECLARED.finditer(text):
        params = [a.strip().split('=')[0].strip() for a in m.group(2).split(',')] if m.group(2).strip() else []
        for i, p in enumerate(params):
            if param.match(p):
                found[m.group(1)] = i
    return found


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.S)
    return re.sub(r'//[^\n]*', lambda m: ' ' * len(m.group(0)), text)


def own_headers(root, rel, text):
    """The text of the headers of rel's own folder that it includes."""
    found = ''
    for h in re.findall(r'#include\s+"([\w/]+\.h)"', text):
        if os.path.dirname(h) not in ('', os.path.dirname(rel)):
            continue
        path = os.path.join(root, os.path.dirname(rel), os.path.basename(h))
        if os.path.exists(path):
            found += open(path, errors='replace').read()
    return found


def check_state_helpers(root, rel, named):
    """Bare states handed to a helper of the file, or of its folder's own
    headers, whose parameter is a state: `react(a, 463, 16, 62)` after
    `static void react(PlayerObject *a, uint16_t motion, uint8_t state, ...)`,
    a choice there included."""
    raw = open(os.path.join(root, rel), errors='replace').read()
    text = strip_comments(raw)
    calls = helpers_taking(strip_comments(own_headers(root, rel, raw)), STATE_PARAM)
    calls.update(helpers_taking(text, STATE_PARAM))
    for name in ENTRY_HELPERS:
        calls.pop(name, None)   # the entry helpers have their own rule
    bad = set()
    for m in re.finditer(r'(?<![\w.>:])(' + '|'.join(calls) + r')\s*\(', text) if calls else ():
        args = top_args(text, m.end() - 1)
        arg = args[calls[m.group(1)]].strip() if calls[m.group(1)] < len(args) else ''
        if re.fullmatch(r'\d+', arg) and int(arg) in named or picked(arg, named):
            bad.add(text.count('\n', 0, m.start()) + 1)
    lines = raw.split('\n')
    return [(n, lines[n - 1].strip()) for n in sorted(bad)]


STATE_FIELD = r'[\w>\-.\[\]]*\bactState'


def table_numbers(text, table):
    """(offset, number) of the bare numbers of a braced list, or of the
    braced initialiser of the array the name table stands for."""
    if table.startswith('{'):
        body, at = table, 0
        found = re.search(re.escape(table), text)
        at = found.start() if found else 0
    else:
        found = re.search(r'\b' + table + r'\s*\[\s*\w*\s*\]\s*=\s*(\{[^{}]*\})', text)
        if not found:
            return []
        body, at = found.group(1), found.start(1)
    return [(at + m.start(), int(m.group(0))) for m in re.finditer(r'(?<![\w.])\d+\b(?![.\w])', body)]


def check_tables(root, rel, named):
    """Bare states in a table walked by a loop that tests a state field
    against each entry or installs a handler for it:
    `static const uint8_t kinds[] = {5, 6};` with `for (uint8_t s : kinds)
    if (h->actState == s)`, or `for (uint8_t c : codes) s_states[c] = fn;`."""
    text = strip_comments(open(os.path.join(root, rel), errors='replace').read())
    loop = r'for\s*\(\s*(?:const\s+)?(?:uint8_t|int32_t|int|auto)\s*&?\s*(\w+)\s*:\s*(\w+|\{[^{}]*\})\s*\)'
    bad = set()
    for m in re.finditer(loop, text):
        v = r'\b' + m.group(1) + r'\b'
        tested = STATE_FIELD + r'\s*==\s*' + v + r'|' + v + r'\s*==\s*' + STATE_FIELD + r'\b'
        installed = r'\w*[sS]tates\s*\[\s*' + v + r'\s*\]\s*='
        if not re.match(r'\s*(?:\{\s*)?(?:if\s*\([^;]*?(?:' + tested + r')|' + installed + r')', text[m.end():]):
            continue
        bad |= {text.count('\n', 0, at) + 1 for at, n in table_numbers(text, m.group(2)) if n in named}
    lines = text.split('\n')
    return [(n, lines[n - 1].strip()) for n in sorted(bad)]


def files(root):
    for top in ('prg', 'tools', 'tests'):
        for d, _, fs in os.walk(os.path.join(root, top)):
            for f in fs:
                if f.endswith(('.cpp', '.h')):
                    rel = os.path.relpath(os.path.join(d, f), root)
                    if not rel.startswith(BELOW) and not rel.endswith('act_states.h'):
                        yield rel


def main():
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    named = named_states(root)
    rules = code_rules(root)
    phases = named_codes(root, 'prg/match/core/match.h', 'MT_PHASE_')
    kinds = named_codes(root, 'prg/scenes/scene_kinds.h', 'PHS_CELEB_KIND_')
    status = 0
    # Each check with the names it reads and how its findings are worded.
    checks = ((check_file, named, 'raw action-state number'),
              (check_choices, named, 'raw action state in a choice'),
              (check_lists, named, 'raw action state in a list'),
              (check_state_helpers, named, 'raw action state handed to a helper'),
              (check_tables, named, 'raw action state in a table'),
              (check_phase_copies, phases, 'raw phase'),
              (check_celebration_kinds, kinds, 'raw celebration kind'))
    for rel in (args[1:] or sorted(files(root))):
        for check, names, what in checks:
            for n, line in check(root, rel, names):
                print('%s:%d: %s: %s' % (rel, n, what, line))
                status = 1
        for n, what, line in check_codes(root, rel, rules):
            print('%s:%d: raw %s: %s' % (rel, n, what, line))
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
