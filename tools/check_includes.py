#!/usr/bin/env python3
"""Checks the project's includes against the map in ARCHITECTURE.md: no cycle between rooms (a
folder of platform/ or app/, the game) nor between modules (a header with its source), the game
sees only platform/layer.h of the platform, and the backends reach the platform only through
platform/backend.h and the system's services (os/).

    python3 tools/check_includes.py    prints each fault and exits 1 when there is one; else the
                                       rooms by their layers, lowest first
"""
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ("app", "game", "platform")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def module_of(path):
    """A header and its source are one module: "platform/keys/keys"."""
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def room_of(path, root):
    """The room a file belongs to: the folder under its source folder ("platform/keys", with a
    backend's or os/'s system folders inside it), or the source folder itself when it has no
    rooms ("game"). A file that sits beside rooms is a room of its own ("platform/layer")."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) > 2:
        return "/".join(parts[:2])
    folder = root / parts[0]
    if not folder.is_dir() or any(child.is_dir() for child in folder.iterdir()):
        return module_of(path)
    return parts[0]


def backends(root):
    """The backends' folders: those of platform/ with a CMakeLists.txt of their own, each a library
    that cmake/AilenPlatform.cmake may choose ("platform/glut/")."""
    return sorted(f"{folder.relative_to(root).as_posix()}/"
                  for folder in (root / "platform").iterdir()
                  if (folder / "CMakeLists.txt").is_file())


def includes(root):
    """{file: [included project paths]} for every C and C++ file under the source folders."""
    found = {}
    for folder in SOURCES:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".c", ".cpp"):
                relative = path.relative_to(root).as_posix()
                found[relative] = INCLUDE.findall(path.read_text(encoding="utf-8"))
    return found


def cycles(graph):
    """Each cycle of the module graph once, as a list of modules (Tarjan's strongly connected
    components of more than one module)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def layer_faults(root, files):
    """Includes that cross a wall of the layering."""
    faults = []
    backend_folders = backends(root)
    backend_header = (root / "platform/backend.h").read_text(encoding="utf-8")
    for path, included in files.items():
        for name in included:
            if not name.startswith("platform/") or name.startswith("platform/os/"):
                continue
            if path.startswith("game/") and name != "platform/layer.h":
                faults.append(f"{path}: the game includes {name}; it sees only platform/layer.h")
            backend = next((b for b in backend_folders if path.startswith(b)), None)
            if backend and not name.startswith(backend) and name != "platform/backend.h":
                # X11's headers define KeyPress, so a file that includes them names the one
                # platform header it needs; backend.h lists it.
                listed = f'#include "{name}"' in backend_header
                if not (listed and "<X11/" in (root / path).read_text(encoding="utf-8")):
                    faults.append(f"{path}: a backend includes {name}; it reaches the platform "
                                  "through platform/backend.h")
    return faults


def graph_of(files, part_of):
    """{part: parts it includes} with each file mapped to its part (module or room)."""
    graph = {}
    for path, included in files.items():
        part = part_of(path)
        graph.setdefault(part, set()).update(
            part_of(name) for name in included if part_of(name) != part)
    return graph


def layers(graph):
    """The rooms of an acyclic room graph by layer, lowest first: a room's layer is one above the
    highest of the rooms it includes. What is only included (a header the build writes) ranks
    the rooms above it but is not listed."""
    rank = {}

    def rank_of(room):
        if room not in rank:
            rank[room] = 1 + max((rank_of(below) for below in graph.get(room, ())), default=-1)
        return rank[room]

    for room in graph:
        rank_of(room)
    found = [[] for _ in range(max(rank.values(), default=-1) + 1)]
    for room in sorted(graph):
        found[rank[room]].append(room)
    return [layer for layer in found if layer]


def faults_in(root):
    files = includes(root)
    rooms = graph_of(files, lambda path: room_of(path, root))
    found = [" -> ".join(cycle + cycle[:1]) + ": rooms that include each other"
             for cycle in cycles(rooms)]
    found += [" -> ".join(cycle + cycle[:1]) + ": an include cycle"
              for cycle in cycles(graph_of(files, module_of))]
    return found + layer_faults(root, files)


def main():
    faults = faults_in(REPO)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    rooms = graph_of(includes(REPO), lambda path: room_of(path, REPO))
    print("No room includes another that includes it. The rooms by layer, lowest first:")
    for number, layer in enumerate(layers(rooms)):
        print(f"  {number}: {', '.join(layer)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
