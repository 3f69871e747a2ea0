#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder its own folder may not depend on.

The order is ARCHITECTURE.md's: each folder names the folders it may include (its own is always
allowed). A header under an `internal/` folder may be included only from its own library: as
"platform/<lib>/internal/..." from inside that library, or as "internal/..." through the library's
private include path, which only the library, its tests and its own benchmarks and fuzz targets
(named after it) have.
"""
import pathlib
import re
import sys

PLATFORM = {
    "platform/xbase": [],
    "platform/os": ["platform/xbase"],
    "platform/ini": ["platform/xbase", "platform/os"],
    "platform/lang": ["platform/xbase", "platform/os"],
    "platform/table": ["platform/xbase", "platform/os"],
    "platform/gui": ["platform/xbase", "platform/os", "platform/lang", "platform/table"],
    "platform/grid": ["platform/gui"],
    "platform/serial": ["platform/gui"],
    "platform/net": ["platform/xbase", "platform/os"],
    "platform/ipc": ["platform/gui"],
    "platform/report": ["platform/gui", "platform/table", "platform/xbase", "platform/ini",
                        "platform/os"],
    "platform/chart": ["platform/gui"],
}

# Folder -> the folders it may include directly; what those may include is allowed too.
LAYERS = dict(PLATFORM)
LAYERS.update({
    "platform/os/testing": ["platform/os"],
    "platform/gui/test": ["platform/gui"],
    "platform/gui/qt": ["platform/gui", "platform/grid"],
    "framework": ["platform/grid", "platform/ini", "platform/gui", "platform/serial", "platform/net",
                  "platform/ipc"],
    "framework/qt_tests": ["framework", "platform/gui/qt", "platform/os/testing"],
    "data": ["framework"],
    "settings": ["data"],
    "radio": ["settings", "data"],
    "shell": ["radio", "platform/chart", "platform/report"],
    "shell/main": ["shell", "browse", "log", "station", "lookups", "qso", "platform/gui/qt"],
    "log": ["shell"],
    "log/qt_tests": ["log", "platform/gui/qt", "platform/gui/test", "platform/os/testing"],
    "browse/qt_colour_tests": ["browse", "platform/gui/qt", "platform/os/testing"],
    "shell/qt_tests": ["shell", "platform/gui/qt", "platform/gui/test", "platform/os/testing"],
    "browse": ["shell"],
    "browse/qt_tests": ["browse", "platform/gui/qt", "platform/gui/test", "platform/os/testing"],
    "station": ["shell", "browse"],
    "lookups": ["shell", "browse"],
    "lookups/qt_tests": ["lookups", "platform/gui/qt", "platform/os/testing"],
    "qso": ["shell", "browse", "awards"],
    "awards": ["shell", "browse"],
    "qso/qt_tests": ["qso", "platform/gui/qt", "platform/os/testing"],
    "qso/entry/tests": ["qso", "station"],
    "qso/pages/tests": ["qso", "qso/entry/tests"],
    "qso/station_tests": ["qso", "station", "qso/entry/tests"],
    "qso/callbook_tests": ["qso", "lookups", "qso/qt_tests", "qso/entry/tests", "platform/gui/qt", "platform/gui/test",
                           "platform/os/testing"],
    "tools/refdata": ["data"],
    "tools/images": ["platform/gui"],
    "tools/peer": ["platform/ipc"],
})

# Libraries a folder must not include directly although a layer below it does: the radio
# functions are plain functions, so they reach windows only through framework's helpers.
DENIED = {
    "radio": {"platform/gui", "platform/grid"},
}


def closure(folder, seen=None):
    seen = set() if seen is None else seen
    for dep in LAYERS.get(folder, []):
        if dep not in seen:
            seen.add(dep)
            closure(dep, seen)
    return seen


def unit_of(rel):
    """The layer a path belongs to: the longest folder of LAYERS that holds it."""
    parts = rel.split("/")
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in LAYERS:
            return folder
    return None


def owns_internals(rel):
    """Whether `rel` may reach a library's internals by the private path."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return True
    if parts[0] == "fuzz":
        return True
    return parts[0] == "bench" and any(
        parts[-1].startswith(lib.split("/")[1] + "_") for lib in PLATFORM)


def main(root):
    root = pathlib.Path(root)
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cc") or "build" in path.relative_to(root).parts[0]:
            continue
        rel = path.relative_to(root).as_posix()
        parts = rel.split("/")
        is_test = "tests" in parts or parts[0] in ("bench", "fuzz")
        unit = unit_of(rel)
        allowed = closure(unit) | {unit} if unit else set()
        for target in include.findall(path.read_text(errors="replace")):
            if target.startswith("internal/"):
                if not owns_internals(rel):
                    faults.append(f"{rel}: includes an internal header {target} of another library")
                continue
            if "/internal/" in target and not rel.startswith(target.split("internal/")[0]):
                faults.append(f"{rel}: includes another library's internal header {target}")
                continue
            dep = unit_of(target) if unit else None
            if dep is None:
                continue
            if dep in DENIED.get(unit, ()) and not is_test:
                faults.append(f"{rel}: {unit} may not include {target} ({dep})")
            elif dep not in allowed and not (is_test and dep.startswith("platform/")):
                faults.append(f"{rel}: {unit} may not include {target} ({dep})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]))
