#!/usr/bin/env python3
"""Prints the measures of the code's shape: the files that include app/Main.h, the fields and
methods of MainScene, and the include edges between the folders of src/ (with the include lines
behind each edge and the folders that form one cycle). Run from anywhere:
tools/code_shape.py [--edges]."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def sources(base):
    return sorted(p for p in base.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def includes(path):
    out = []
    for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
        m = INCLUDE.match(line)
        if m:
            out.append(m.group(1))
    return out


def folder_of(rel):
    parts = rel.parts
    return parts[0] if len(parts) > 1 else "(root)"


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def class_members(header, name):
    """Fields and methods declared at the top level of class `name` (nested types left out),
    how many of the fields are public, and the class constants."""
    text = strip_comments(header.read_text(encoding="utf-8"))
    m = re.search(r"\bclass\s+" + name + r"\b[^;{]*\{", text)
    body, depth, i = [], 1, m.end()
    stmt, access = "", "private"
    fields = public_fields = methods = constants = 0
    while depth > 0 and i < len(text):
        c = text[i]
        i += 1
        if c == "{":
            depth += 1
            if depth == 2:
                head = stmt.strip()
                # A body at member level: a method defined in the class, or a nested type.
                if "(" in head and not re.match(r"(struct|class|enum|union)\b", head):
                    if not head.endswith("=") and "= " not in head.split("(")[0]:
                        methods += 1
                        stmt = "\x00"  # counted; skip to the end of the body
            continue
        if c == "}":
            depth -= 1
            if depth == 1:
                if stmt == "\x00":
                    stmt = ""
            continue
        if depth > 1:
            if stmt != "\x00":
                stmt += c
            continue
        if c == ":" and re.fullmatch(r"\s*(public|private|protected)\s*", stmt):
            access = stmt.strip()
            stmt = ""
            continue
        if c == ";":
            s = re.sub(r"\{[^{}]*\}", "", stmt).strip()
            stmt = ""
            if not s or s == "\x00":
                continue
            s = re.sub(r"^template\s*<.*?>\s*", "", s, flags=re.S)
            if re.match(r"(using|typedef|friend|struct|class|enum|static_assert)\b", s):
                continue
            if re.search(r"\bstatic\s+(inline\s+)?(constexpr|const)\b", s):
                constants += 1  # a class constant, not state
                continue
            decl = s.split("=")[0]
            if "(" in decl and not re.search(r"\(\s*\*", decl):
                methods += 1
            else:
                fields += 1
                if access == "public":
                    public_fields += 1
            continue
        stmt += c
    return fields, public_fields, methods, constants


def main():
    files = sources(SRC)
    rel = {p: p.relative_to(SRC) for p in files}
    main_h = [r for p, r in rel.items() if "app/Main.h" in includes(p) and str(r) != "app/Main.h"]
    tests_main_h = [p for p in sources(ROOT / "tests") if "app/Main.h" in includes(p)]
    print(f"files of src/ that include app/Main.h: {len(main_h)}")
    print(f"files of tests/ that include app/Main.h: {len(tests_main_h)}")
    calls = sum(p.read_text(encoding="utf-8").count("Main::getInstance()") for p in files)
    users = sum(1 for p in files if "Main::getInstance()" in p.read_text(encoding="utf-8"))
    print(f"calls of Main::getInstance() in src/: {calls} in {users} files")

    scene = SRC / "scene/MainScene.h"
    f, pf, m, k = class_members(scene, "MainScene")
    scene_files = [p for p in (SRC / "scene").glob("MainScene*") if p.is_file()]
    print(f"MainScene: {f} fields ({pf} public) and {k} class constants, {m} methods, "
          f"{len(scene_files)} files")

    edges = {}
    for p, r in rel.items():
        a = folder_of(r)
        for inc in includes(p):
            b = inc.split("/")[0] if "/" in inc else a
            if b != a and (SRC / b).is_dir():
                edges.setdefault((a, b), []).append(f"{r}: {inc}")
    print(f"folder include edges: {len(edges)}")
    for (a, b), lines in sorted(edges.items()):
        print(f"  {a} -> {b}: {len(lines)} include lines")
        if "--edges" in sys.argv:
            for line in lines:
                print(f"      {line}")

    # Folders in one cycle: the strongly connected components with more than one folder.
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on, comps, n = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = n[0]
        n[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    for comp in comps:
        print(f"one include cycle: {' '.join(comp)}")


if __name__ == "__main__":
    main()
