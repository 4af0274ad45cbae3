#!/usr/bin/env python3
"""Fails where a motion id is written as a bare number although prg/motion
names it (MOT_ID_* in motion_record.h and the motion_ids*.h headers).

What it catches, in prg/, tools/ and tests/:
  - the motion helpers that take an id, at the id's place:
    `motStart(mi, 614, 0.0f)`, `actMotStart(p, 618, 0.0f)`,
    `mtMotionContactPoint(p, 623, 16, ...)`, `syncEndOf(282)`;
  - a helper of a single file or of its folder's own header whose parameter
    is a motion id (`static void play(PlayerObject *p, uint16_t motion, ...)`,
    `void startAt(PlayerObject *p, uint16_t m, ...)`), where it is called;
  - a motion field, accessor or variable compared with or set to a number:
    `mi->motionId == 619`, `motionOf(p) != 808`, `k->diveMotion = 270;`,
    where the variable is a local copied from a motion field, read through a
    motion accessor or handed to a helper as the id, cast or not (`uint16_t m = mi->motionId;`
    or `uint16_t m = mid(mateNearest(p));` ... `m == 542`), from its own
    declaration to the end of its block (`uint16_t id = c ? 798 : 794;` ... `actMotStart(p, id, 0)`);
  - the ids of a list such a field or variable is looked up in:
    `IN_LIST(m, 614, 623)`, `motionIn(m, {614, 623})`, `among(m, {614, 623})`,
    `for (uint16_t s : {614, 623}) if (m == s)`;
  - each clip of a choice in those places, nested or not:
    `motStart(mi, wide ? 624 : 623, t)`, `a ? 515 : b ? 931 : 450`, and the
    bare clips of any choice that also picks a named one: `c ? MOT_ID_WALK : 600`;
  - what a function that picks a motion returns (`return 857;`): one that
    returns uint16_t and says so by name (`carryMotion`), is handed to a
    helper as the id, or whose result is compared with a motion;
  - the case labels of a switch on any of those.
0 in a motion field reads "no motion" and is left alone.
What it does not catch: ids in tables and initializer lists, ids passed
through helpers that take them under another name, and ranges
(`id >= 1007`): a range reads as a family of clips, not one clip.

Usage: check_motion_numbers.py [--all] [ROOT] [FILE...]   (default: this checkout)
  --all  lists every bare id in those forms, named or not: what is left to name.
"""
import os
import re
import sys

# One masking rule, one comment stripper and one reading of a folder's
# headers and its helpers' parameters for both number checks.
from check_state_numbers import helpers_taking, operands_masked, own_headers, strip_comments

MOT_ID_COUNT = 1527

# Helpers that take a motion id, and the id's argument position.
HELPERS = {
    'motStart': 1, 'motStartAtTime': 1, 'motStartAtFraction': 1, 'motStartAtPhase': 1,
    'motBlendTo': 1, 'motBlendToFlip': 1, 'motChangeSynced': 1, 'motChangeBlend': 1,
    'motChangeMirrored': 1, 'motFrameCount': 0, 'motGetClip': 0, 'motGetClipRate': 0,
    'motGetCycleStart': 0, 'motIsCyclic': 0, 'motBaseSpeed': 0, 'motBandSpeed': 0,
    'motHasMotionSpeed': 0, 'motContactPoint': 0, 'motDistanceToFrame': 1, 'motTurnForMotion': 1,
    'motStrikeReachY': 0, 'motSpecialActionOf': 0,
    'actMotStart': 1, 'actMotBlendToFlip': 1, 'actFramesToContact': 0, 'actFramesToContactFrom': 0,
    'actUsesContactPlan': 0, 'actMotionTurnRate': 0, 'actSetMotionTime': 1, 'actStartAtSyncEnd': 1,
    'actPlanContactMotion': 1, 'actPlanContactRun': 1, 'actContactMotionFits': 1, 'actRunningContactFits': 1,
    'actMotionMirrorCloser': 1, 'actMotionMirrorCloserMoving': 1, 'actTurnToContact': 0,
    'actClipFramesLess': 0, 'actClipTurnPerFrame': 0, 'actCycleMoveTo': 3, 'actStartFlick': 1,
    'actStrikeStart': 3, 'actCycleMoveStepSpecial': 2, 'actPlanMotionListed': 0, 'startMotion': 1, 'startFresh': 1,
    'mtMotionContactPoint': 1, 'mtMotionHandPoint': 1, 'mtMotionContactHeight': 1,
    'phsFoulMotion': 1, 'phsExtraActorSetMotion': 1, 'phsCelebPartnerStart': 1, 'phsClipTravel': 1,
    'phsClipBytes': 0, 'phsMotionGait': 0, 'phsIsRestingMotion': 0, 'phsCelebHoldSet': 0,
    'phsCelebHoldAdd': 0, 'phsCelebRootAt': 1, 'phsCelebRootTrack': 0, 'phsCelebMoveKindOf': 0,
    'mdlExtraModelPose': 1, 'syncEndOf': 0,
}
# Fields that hold a motion id.
FIELDS = ('motionId', 'joinMotion', 'goStopMotion', 'goMoveMotion', 'goActionMotion', 'fadeMotionId',
          'diveMotion', 'cueMotion', 'celebMotion', 'contactMotion', 'motionNote', 'followId')
# Functions that read a player's motion id.
ACCESSORS = ('motionOf', 'mid', 'motionId', 'actStandingMotion')
FUNCTION = re.compile(r'\b(?:static\s+)?[\w:<>*&\s]+?\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*\{')
MOTION_PARAM = re.compile(r'^(?:const\s+)?uint16_t\s+(m|motion|motionId|clip)$')
# A function that returns a motion id: `uint16_t carryMotion(...) {`.
RETURNS_ID = re.compile(r'\buint16_t\s+([A-Za-z_]\w*)\s*\(([^()]*)\)\s*\{')


def named_ids(root):
    ids = set()
    for d, _, fs in os.walk(os.path.join(root, 'prg/motion')):
        for f in fs:
            if f == 'motion_record.h' or f.startswith('motion_ids'):
                text = open(os.path.join(d, f)).read()
                for name, v in re.findall(r'constexpr\s+uint16_t\s+(MOT_ID_\w+)\s*=\s*(\d+)\s*;', text):
                    if not name.endswith(('_FIRST', '_LAST', '_COUNT')):
                        ids.add(int(v))
    return ids


def split_args(text, start):
    """The argument texts of the call whose '(' is at start, or None when it does not close."""
    depth, args, cur, j = 0, [], '', start
    while j < len(text):
        c = text[j]
        if c in '([{':
            depth += 1
            if depth == 1:
                j += 1
                continue
        elif c in ')]}':
            depth -= 1
            if depth == 0:
                args.append(cur)
                return args
        elif c == ',' and depth == 1:
            args.append(cur)
            cur = ''
            j += 1
            continue
        cur += c
        j += 1
    return None


def local_helpers(text):
    return helpers_taking(text, MOTION_PARAM)


BRACE = re.compile(r'[{}]')


def block_end(code, pos):
    """The end of the brace block that holds pos."""
    depth = 0
    # Brace by brace: a walk over every character was a third of the tree's check.
    for m in BRACE.finditer(code, pos):
        if m.group() == '{':
            depth += 1
        elif depth == 0:
            return m.start()
        else:
            depth -= 1
    return len(code)


def within(places, lo, hi):
    return any(lo <= at < hi for at in places or ())


# The arguments of a call, which may hold one call of their own: `mid(mateNearest(p))`.
CALL_ARGS = r'\((?:[^()]|\([^()]*\))*\)'


def motion_scopes(code, passed):
    """(pattern, start, end): the motion fields over the whole file, and over
    the rest of its block each local copied straight from a motion field,
    read through a motion accessor or handed to a helper as the motion id in
    that block (passed: name -> where it is handed over)."""
    fields = '|'.join(FIELDS + ('motion',))
    getter = r'\buint16_t\s+(\w+)\s*\([^()]*\)\s*\{\s*return\s+[^;]*\bmotionId\s*;'
    accessors = set(ACCESSORS) | set(re.findall(getter, code))
    scopes = [(r'(?:(?<=[.>])(?:' + '|'.join(FIELDS) + r')|(?<![.>\w])(?:motion|motionId)|\b(?:' +
               '|'.join(sorted(accessors)) + r')' + CALL_ARGS + ')', 0, len(code))]
    decl = r'\b(?:const\s+)?(?:uint16_t|int32_t|int|auto)\s+(\w+)\s*=\s*([^;]*);'
    read = r'\s*(?:static_cast<\w+>\()?\s*(?:' + '|'.join(sorted(accessors)) + r')' + CALL_ARGS + r'\s*\)?\s*'
    for m in re.finditer(decl, code):
        copied = re.fullmatch(r'[\w>\-.()\[\]]*\b(?:' + fields + r')\s*', m.group(2))
        first = (split_args('(' + m.group(2) + ')', 0) or [''])[0]   # `uint16_t cur = motionOf(p), m;`
        end = block_end(code, m.end())
        if copied or re.fullmatch(read, first) or within(passed.get(m.group(1)), m.end(), end):
            # From its name on, so a choice it starts with is read too: `uint16_t id = c ? 798 : 794;`.
            scopes.append((r'(?<![.>\w])' + m.group(1), m.start(1), end))
    for m in FUNCTION.finditer(code):
        for p in m.group(2).split(','):
            k = re.fullmatch(r'\s*(?:const\s+)?(uint16_t|int32_t|int)\s+(\w+)\s*', p)
            end = block_end(code, m.end())
            if k and (k.group(1) == 'uint16_t' and k.group(2) in ('m', 'motion', 'motionId', 'clip')
                      or within(passed.get(k.group(2)), m.end(), end)):
                scopes.append((r'(?<![.>\w])' + k.group(2), m.end(), end))
    return scopes


def listed_ids(code, names, lo, hi, named):
    """Spans of the ids in a list a motion field or variable is looked up in:
    `IN_LIST(m, 614, 623)`, `inList(m, 614, 623)`, a file's own list helper
    `motionIn(m, {614, 623})`, and `for (uint16_t s : {614, 623}) if (m == s)`."""
    bad = set()
    for m in re.finditer(r'(?<![\w.>:])(?:IN_LIST|inList|among|\w+In)\s*\(', code[:hi]):
        args = split_args(code, m.end() - 1)
        if m.start() < lo or not args or not re.fullmatch(r'\s*[\w>\-.\[\]()]*?(?:' + names + r')\s*', args[0]):
            continue
        at = m.end() + len(args[0]) + 1
        bare = m.group(0).startswith(('IN_LIST', 'inList'))   # the helpers of a file take a braced list
        for a in args[1:]:
            k = re.fullmatch(r'(\s*)(\d+)\s*', a)
            braced = re.fullmatch(r'(\s*\{)([^{}]*)\}\s*', a)
            if k and int(k.group(2)) in named and k.group(2) != '0' and bare:
                bad.add((at + k.end(1), at + k.end(2), int(k.group(2))))
            for n in re.finditer(r'\b\d+\b', braced.group(2)) if braced else ():
                if int(n.group(0)) in named and n.group(0) != '0':
                    bad.add((at + braced.end(1) + n.start(), at + braced.end(1) + n.end(), int(n.group(0))))
            at += len(a) + 1
    loop = (r'for\s*\(\s*(?:const\s+)?(?:uint16_t|int32_t|int|auto)\s+(\w+)\s*:\s*'
            r'(?:std::initializer_list<\w+>\s*)?\{([^{}]*)\}\s*\)')
    for m in re.finditer(loop, code[:hi]):
        v = m.group(1)
        body = code[m.end():m.end() + 120]
        tested = r'(?:' + names + r')\s*==\s*' + v + r'\b|\b' + v + r'\s*==\s*[\w>\-.]*(?:' + names + r')\b'
        if m.start() < lo or not re.match(r'\s*(?:\{\s*)?if\s*\(\s*(?:' + tested + r')', body):
            continue
        for k in re.finditer(r'\d+', m.group(2)):
            if int(k.group(0)) in named and k.group(0) != '0':
                bad.add((m.start(2) + k.start(), m.start(2) + k.end(), int(k.group(0))))
    return bad


def calls_masked(expr):
    """expr with the arguments of each call blanked: in `c ? pick(s ? 23 : 24) : m`
    the inner choice picks the call's argument, not a motion."""
    out = list(expr)
    for m in re.finditer(r'\w\s*\(', expr):
        args = split_args(expr, m.end() - 1)
        if args is not None:
            span = sum(len(a) + 1 for a in args) - 1
            out[m.end():m.end() + span] = ' ' * span
    return ''.join(out)


def choice_ids(text, at, named):
    """Spans of the ids a choice picks between, nested or not: `wide ? 624 : 623`,
    `a ? 515 : b ? 931 : 450`; the numbers its conditions test and the
    arguments of a call in it are not picked."""
    if '?' not in text:
        return set()
    picked = r'(?:\?\s*(\d+)\s*(?=:)|:\s*(\d+)\s*(?=$|\)|:))'
    bad = set()
    for k in re.finditer(picked, operands_masked(calls_masked(text))):
        g = 1 if k.group(1) else 2
        if int(k.group(g)) in named and k.group(g) != '0':
            bad.add((at + k.start(g), at + k.end(g), int(k.group(g))))
    return bad


def named_arm_ids(code, named):
    """Spans of the bare ids a choice picks beside a named one, whatever it is
    assigned to: `uint16_t walk = c ? MOT_ID_SUB_WALK : 808;`."""
    bad = set()
    arm = r'(?:\?\s*MOT_ID_\w+\s*(?=:)|:\s*MOT_ID_\w+\s*(?=$|\)|:))'
    for m in re.finditer(r'(?<![=!<>])=(?!=)\s*([^;{}]*\?[^;{}]*);', code):
        if re.search(arm, operands_masked(m.group(1))):
            bad |= choice_ids(m.group(1), m.start(1), named)
    return bad


def compared_ids(code, names, lo, hi, named):
    """Spans of the ids a motion field or variable is compared with, set to, or switched on."""
    bad = set()
    # 0 in a motion field or variable reads "no motion", not clip 0.
    for m in re.finditer(r'(' + names + r')\s*(==|!=|=)\s*(\d+)\b(?![.\w])', code[:hi]):
        declared = re.search(r'\b(?:int|int32_t|uint16_t|auto)\s+$', code[max(0, m.start() - 12):m.start()])
        if m.start() >= lo and int(m.group(3)) in named and m.group(3) != '0' and not declared:
            bad.add((m.start(3), m.end(3), int(m.group(3))))
    for m in re.finditer(r'(' + names + r')\s*=(?!=)\s*([^;]*\?[^;]*);', code[:hi]):
        if m.start() >= lo:
            bad |= choice_ids(m.group(2), m.start(2), named)
    for m in re.finditer(r'(?<![\w.>])(\d+)\s*(==|!=)\s*[\w>\-.]*(' + names + r')\b', code[:hi]):
        if m.start() >= lo and int(m.group(1)) in named and m.group(1) != '0':
            bad.add((m.start(1), m.end(1), int(m.group(1))))
    for m in re.finditer(r'switch\s*\(\s*[\w>\-.\[\]()]*(' + names + r')\s*\)\s*\{', code[:hi]):
        if m.start() < lo:
            continue
        depth, j = 1, m.end()
        while j < hi and depth:
            c = code[j]
            depth += (c == '{') - (c == '}')
            if depth == 1 and code.startswith('case ', j):
                k = re.match(r'case\s+(\d+)\s*:', code[j:])
                if k and int(k.group(1)) in named and k.group(1) != '0':
                    bad.add((j + k.start(1), j + k.end(1), int(k.group(1))))
            j += 1
    return bad


def returned_ids(code, names, handed, named):
    """Spans of the ids a function that picks a motion returns: `return 857;`,
    `return wide ? 624 : 623;`.  A function picks one when it returns uint16_t
    and its name says so (`carryMotion`), its result is handed to a helper as
    the id, or a local holding its result is compared with a motion."""
    bad = set()
    for m in RETURNS_ID.finditer(code):
        f = m.group(1)
        held = r'\b\w+\s+(\w+)\s*=\s*' + f + r'\s*\('
        compared = any(re.search(r'(?:' + names + r')\s*[!=]=\s*' + h.group(1) + r'\b|\b' + h.group(1) +
                                 r'\s*[!=]=\s*[\w>\-.]*(?:' + names + r')', code) for h in re.finditer(held, code))
        if not (re.search(r'[Mm]otion|[Cc]lip', f) or f in handed or compared):
            continue
        end = block_end(code, m.end())
        for r in re.finditer(r'\breturn\s+([^;]*);', code[m.end():end]):
            at = m.end() + r.start(1)
            k = re.fullmatch(r'(\d+)\s*', r.group(1))
            if k and int(k.group(1)) in named and k.group(1) != '0':
                bad.add((at, at + k.end(1), int(k.group(1))))
            elif not k:
                bad |= choice_ids(r.group(1), at, named)
    return bad


def raw_ids(text, named, headers=''):
    """The (start, end, id) spans of the bare motion ids in text; headers: the
    text of the folder's own headers it includes, whose helpers it may call."""
    code = strip_comments(text)
    bad = set()
    calls = dict(HELPERS)
    calls.update(local_helpers(strip_comments(headers)))
    calls.update(local_helpers(code))
    passed, handed = {}, set()
    for m in re.finditer(r'(?<![\w.>:])(' + '|'.join(map(re.escape, calls)) + r')\s*\(', code):
        args = split_args(code, m.end() - 1)
        i = calls[m.group(1)]
        cast = r'\s*(?:static_cast<\w+>\(\s*)?([A-Za-z_]\w*)\s*\)?\s*'   # `static_cast<uint16_t>(M)` too
        name = re.fullmatch(cast, args[i]) if args and i < len(args) else None
        if name:
            passed.setdefault(name.group(1), []).append(m.start())
        call = re.match(r'\s*([A-Za-z_]\w*)\s*\(', args[i]) if args and i < len(args) else None
        if call:
            handed.add(call.group(1))
        if args and i < len(args) and re.fullmatch(r'\s*(\d+)\s*', args[i]) and int(args[i]) in named:
            at = m.end() + sum(len(a) + 1 for a in args[:i])
            at += len(args[i]) - len(args[i].lstrip())
            bad.add((at, at + len(args[i].strip()), int(args[i])))
        elif args and i < len(args):
            at = m.end() + sum(len(a) + 1 for a in args[:i])
            bad |= choice_ids(args[i], at, named)
    scopes = motion_scopes(code, passed)
    for names, lo, hi in scopes:
        bad |= compared_ids(code, names, lo, hi, named)
        bad |= listed_ids(code, names, lo, hi, named)
    bad |= returned_ids(code, scopes[0][0], handed, named)
    bad |= named_arm_ids(code, named)
    return sorted(bad)


def check_text(text, named, headers=''):
    lines = text.split('\n')
    found = sorted({text.count('\n', 0, start) + 1 for start, _, _ in raw_ids(text, named, headers)})
    return [(n, lines[n - 1].strip()) for n in found]


def files(root):
    for top in ('prg', 'tools', 'tests'):
        for d, _, fs in os.walk(os.path.join(root, top)):
            for f in sorted(fs):
                if f.endswith(('.cpp', '.h')):
                    rel = os.path.relpath(os.path.join(d, f), root)
                    if not (rel.startswith('prg/motion/motion_ids') or rel.endswith('motion_record.h')):
                        yield rel


def main():
    args = sys.argv[1:]
    every = '--all' in args
    args = [a for a in args if a != '--all']
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    named = set(range(MOT_ID_COUNT)) if every else named_ids(root)
    status = 0
    for rel in (args[1:] or sorted(files(root))):
        text = open(os.path.join(root, rel), errors='replace').read()
        for n, line in check_text(text, named, own_headers(root, rel, text)):
            print('%s:%d: raw motion id: %s' % (rel, n, line))
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
