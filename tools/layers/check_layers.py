#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder its own folder may not depend on.

Every C++ file (SOURCE_SUFFIXES) is read, and every include in it, quoted or in angle brackets:
an angle-bracket include whose first folder is one of ours is a project include like a quoted one.

The order is ARCHITECTURE.md's: platform <- framework <- data <- settings <- radio <- shell <-
browse <- exchange <- the feature folders <- main. Each folder names the folders it may include
(its own is always allowed); what those may include is allowed too.

- Every folder that holds sources needs a row (its own or a parent's), unless it lies in one of
  the EXEMPT folders; a new folder fails until it is given its place here.
- An include must name a folder this check knows.
- A feature folder does not include another feature folder: what two features share as plain
  functions and tables lives in exchange, below them all. A test folder whose row names another
  feature folder (to register its classes beside its own) may include all of it, but a fixture
  of another feature's test folder only when its row names that test folder.
- Tests follow TEST_FOLDER's rule: a file that includes the test framework lies in a test folder
  (or in test support, or a benchmark); a `<what>_tests` folder has a row of its own; the build
  takes every test folder (see built()).
- A header under an `internal/` folder may be included only from its own library: as
  "platform/<lib>/internal/..." from inside that library, or as "internal/..." through the
  library's private include path, which only the library, its tests and its own benchmarks and
  fuzz targets (named after it) have.
- Only platform/gui/qt includes Qt headers (QT_HEADER), and the test folders whose row names the
  Qt back end (or another test folder that may), which drive it offscreen.
- Product code never includes a `testing/` fake: only test folders (TEST_FOLDER), the test
  support (TEST_SUPPORT) and the EXEMPT folders may.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".cc", ".cpp")

# Test folders, by name. Tests live in `<folder>/tests/`: the build takes them, with those of the
# subfolders the folder's library lists, into that library's test program (velmar_folder_library
# in cmake/velmar.cmake); they stand on what their folder may include, and a row of their own
# names what the test program links beside it. Tests that run beside more than their folder (the
# Qt back end offscreen, another folder's windows registered beside their own) live in
# `<folder>/<what>_tests/`, named for what they run beside or run (`qt_tests`, `entry_tests`
# beside the QSO entry window, `owner_tests`, `station_tests`, `run_tests`, ...): a test program
# of their own, added by the folder's CMakeLists.txt, with a row here that says what it runs
# beside. A folder named otherwise is product code, and a test in it is a fault.
TEST_FOLDER = re.compile(r"(?:[a-z0-9]+_)*tests")

# The test framework's headers: who includes one is a test (or serves tests).
TEST_FRAMEWORK = re.compile(r"(?:gtest|gmock)/")

# Code that serves tests only and so may use the fakes: every `testing/` folder, the GUI test
# driver, and the peer tool, which plays the outside programs by hand with the tests' stand-ins.
TEST_SUPPORT = ("testing", "platform/gui/test", "tools/peer")

# Qt's headers: a class header (<QWidget>, <Qt>) or one inside a module folder (<QtWidgets/...>).
QT_HEADER = re.compile(r"Q[A-Za-z0-9_]*(?:/|$)")
QT_BACK_END = "platform/gui/qt"

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)

# Folders without layer rows: benchmarks and fuzz targets reach into any library they measure;
# the rest hold no compiled sources. No library may include their headers.
EXEMPT = ("bench", "fuzz", "docs", "scripts", "cmake", "resources")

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

# Above exchange, in ARCHITECTURE.md's order, on one floor: none includes another.
FEATURES = ["qso", "log", "awards", "qsl", "station", "cluster", "import", "contest", "lookups",
            "reference", "lists", "maintenance", "config"]

QT_TEST = ["platform/gui/qt", "platform/gui/test", "platform/os/testing"]

# Folder -> the folders it may include directly; what those may include is allowed too.
LAYERS = dict(PLATFORM)
LAYERS.update({
    "platform/os/testing": ["platform/os"],
    "platform/gui/test": ["platform/gui", "platform/os/testing"],
    "platform/gui/qt": ["platform/gui", "platform/grid"],
    "framework": ["platform/grid", "platform/ini", "platform/gui", "platform/serial", "platform/net",
                  "platform/ipc"],
    "framework/qt_tests": ["framework", "platform/gui/qt", "platform/os/testing"],
    "data": ["framework"],
    "settings": ["data"],
    "radio": ["settings", "data"],
    "shell": ["radio", "platform/chart", "platform/report"],
    "shell/qt_tests": ["shell"] + QT_TEST,
    "browse": ["shell"],
    "browse/qt_tests": ["browse"] + QT_TEST,
    "browse/qt_colour_tests": ["browse", "platform/gui/qt", "platform/os/testing"],
    # What several feature folders exchange as plain functions and tables.
    "exchange": ["browse"],
})
LAYERS.update({feature: ["exchange"] for feature in FEATURES})
LAYERS.update({
    "log/qt_tests": ["log", "qsl"] + QT_TEST,
    # The search result's QSL labels with the QSL folder's dialogs registered.
    "log/searchedit/tests": ["log", "qsl", "browse/tests", "log/edit/tests", "platform/gui/test",
                             "platform/os/testing"],
    "import/qt_tests": ["import"] + QT_TEST,
    "maintenance/qt_tests": ["maintenance"] + QT_TEST,
    # The refresh's callbook step runs on the callbook engine over its fake CD libraries.
    "maintenance/tests": ["maintenance", "lookups", "platform/gui/test", "platform/os/testing"],
    # The import runs with the QSO entry's prefix dialog registered, reached by name.
    "import/run_tests": ["import", "import/tests", "qso", "platform/gui/test",
                         "platform/os/testing"],
    "station/qt_tests": ["station"] + QT_TEST,
    "config/qt_tests": ["config"] + QT_TEST,
    "awards/qt_tests": ["awards", "browse/qt_tests"] + QT_TEST,
    "qsl/qt_tests": ["qsl", "browse/qt_tests"] + QT_TEST,
    # The QSL export with the real export dialog of log/.
    "qsl/export_tests": ["qsl", "qsl/tests", "log", "platform/gui/test"],
    "contest/qt_tests": ["contest"] + QT_TEST,
    # The live score windows beside the real QSO entry window.
    "contest/live_tests": ["contest", "qso", "qso/entry/tests"],
    "reference/qt_tests": ["reference"] + QT_TEST,
    "lists/qt_tests": ["lists"] + QT_TEST,
    # The member-list windows beside the real QSO entry window.
    "lists/entry_tests": ["lists", "qso", "qso/entry/tests", "platform/gui/test"],
    "lookups/qt_tests": ["lookups", "platform/gui/qt", "platform/os/testing"],
    # The callbook window with the real log editor as its owner.
    "lookups/owner_tests": ["lookups", "log", "log/edit/tests", "qso", "qso/entry/tests",
                            "platform/gui/test"],
    "cluster/qt_tests": ["cluster", "platform/gui/qt", "platform/os/testing"],
    "qso/qt_tests": ["qso", "platform/gui/qt", "platform/os/testing"],
    # The QSO window's tests run it with the station links and the callbook engine registered.
    "qso/entry/tests": ["qso", "station"],
    "qso/pages/tests": ["qso", "qso/entry/tests"],
    "qso/station_tests": ["qso", "station", "qso/entry/tests", "platform/os/testing"],
    # The entry window's callsign analysis beside the real import run.
    "qso/import_tests": ["qso", "qso/tests", "import", "platform/gui/test", "platform/os/testing"],
    "qso/callbook_tests": ["qso", "lookups", "qso/qt_tests", "qso/entry/tests"] + QT_TEST,
    # The entry-default dialogs against the real QSO entry window.
    "config/entry_tests": ["config", "qso", "qso/entry/tests", "station"],
    # The Europe map settings with the maps' real colour picker.
    "config/map_tests": ["config", "config/tests", "awards"],
    # The two other deliverables stand beside the program: no shell, no windows of its folders.
    "beaconclock": ["radio", "platform/gui/qt"],
    "addlib": ["radio", "platform/report"],
    "addlib/tests": ["addlib", "platform/gui/qt", "platform/os/testing"],
    "beaconclock/tests": ["beaconclock", "platform/gui/test", "platform/os/testing"],
    "beaconclock/qt_tests": ["beaconclock", "platform/gui/qt", "platform/os/testing"],
    # The program's main registers every folder's classes.
    "main": FEATURES + ["platform/gui/qt", "platform/ipc"],
    "tools/refdata": ["data"],
    "tools/maps": ["data"],
    "tools/images": ["platform/gui"],
    "tools/peer": ["platform/ipc"],
    "tools/transceivers": ["platform/table"],
})

# Libraries a folder must not include directly although a layer below it does: the radio
# functions are plain functions, so they reach windows only through framework's helpers.
DENIED = {
    "radio": {"platform/gui", "platform/grid"},
}

KNOWN_TOPS = {folder.split("/")[0] for folder in LAYERS} | set(EXEMPT)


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


def feature_of(unit):
    top = unit.split("/")[0] if unit else None
    return top if top in FEATURES else None


def owns_internals(rel):
    """Whether `rel` may reach a library's internals by the private path."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return True
    if parts[0] == "fuzz":
        return True
    return parts[0] == "bench" and any(
        parts[-1].startswith(lib.split("/")[1] + "_") for lib in PLATFORM)


def skipped(parts):
    """Build trees and hidden folders hold no sources of ours."""
    return "build" in parts[0] or any(p.startswith(".") for p in parts[:-1])


def is_test(folder):
    return any(TEST_FOLDER.fullmatch(part) for part in folder.split("/"))


def test_folder_of(rel):
    """The test folder that holds the file at `rel` (its first test folder part), or None."""
    parts = rel.split("/")[:-1]
    for n, part in enumerate(parts):
        if TEST_FOLDER.fullmatch(part):
            return "/".join(parts[:n + 1])
    return None


def test_folder_faults(root, rel, includes, checked):
    """The faults of TEST_FOLDER's rule for the file at `rel`; `checked` holds the test folders
    already looked at."""
    if rel.split("/")[0] in EXEMPT:
        return []
    if not serves_tests(rel):
        if any(TEST_FRAMEWORK.match(target) for target, _ in includes):
            return [f"{rel}: a test outside a test folder (tests/ or <what>_tests/)"]
        return []
    folder = test_folder_of(rel)
    if folder is None or folder in checked:
        return []
    checked.add(folder)
    faults = []
    if folder.rpartition("/")[2] != "tests" and folder not in LAYERS:
        faults.append(f"{rel}: {folder} runs beside more than its folder, so it needs a row of "
                      "its own in the layer check")
    if not built(root, folder):
        faults.append(f"{rel}: no CMakeLists.txt builds the test folder {folder}")
    return faults


def built(root, folder):
    """Whether the build takes the test folder `folder`: the nearest CMakeLists.txt above it names
    the path down to it (its files, its add_subdirectory, or for a `tests` folder the subfolder
    that a folder library lists, or none for the library's own tests/), and a CMakeLists.txt of
    its own, if it has one, is the one so added."""
    parts = folder.split("/")
    for n in range(len(parts) - 1, 0, -1):
        cmake = root.joinpath(*parts[:n], "CMakeLists.txt")
        if not cmake.is_file():
            continue
        text = cmake.read_text(errors="replace")
        below = "/".join(parts[n:])
        if (root / folder / "CMakeLists.txt").is_file():
            return f"add_subdirectory({below})" in text
        if f"{below}/" in text:
            return True
        if parts[-1] != "tests" or "velmar_folder_library(" not in text:
            return False
        sub = below.rpartition("/")[0]
        return not sub or re.search(rf"(?<![\w/]){re.escape(sub)}(?![\w/])", text) is not None
    return False


def serves_tests(rel):
    """Whether the file at `rel` is a test or test support, which may use the fakes."""
    folder = rel.rpartition("/")[0]
    return is_test(folder) or any(
        rel.startswith(support + "/") if "/" in support else support in folder.split("/")
        for support in TEST_SUPPORT)


def may_use_qt(unit):
    """The Qt back end, and the test folders whose row names it or a test folder that may."""
    if unit is None:
        return False
    if unit == QT_BACK_END or unit.startswith(QT_BACK_END + "/"):
        return True
    return is_test(unit) and any(dep == QT_BACK_END or (is_test(dep) and may_use_qt(dep))
                                 for dep in LAYERS.get(unit, []))


def include_faults(rel, unit, includes):
    """The faults of the file at `rel` in layer `unit`, given its (target, quoted) includes."""
    parts = rel.split("/")
    exempt = parts[0] in EXEMPT
    test = is_test(rel.rpartition("/")[0]) or exempt
    allowed = closure(unit) | {unit} if unit else set()
    faults = []
    for target, quoted in includes:
        if QT_HEADER.match(target):
            if not may_use_qt(unit):
                faults.append(f"{rel}: includes the Qt header {target} outside {QT_BACK_END}")
            continue
        top = target.split("/")[0] if "/" in target else None
        if not quoted and top not in KNOWN_TOPS and top != "internal":
            continue  # a system or library header
        if "testing" in target.split("/")[:-1] and not (exempt or serves_tests(rel)):
            faults.append(f"{rel}: product code includes the test fake {target}")
            continue
        if target.startswith("internal/"):
            if not owns_internals(rel):
                faults.append(f"{rel}: includes an internal header {target} of another library")
            continue
        if "/internal/" in target and not rel.startswith(target.split("internal/")[0]):
            faults.append(f"{rel}: includes another library's internal header {target}")
            continue
        if top is None:
            continue  # a header beside the file
        if top not in KNOWN_TOPS:
            faults.append(f"{rel}: includes {target} of a folder this check does not know")
            continue
        if top in EXEMPT:
            if top != parts[0]:
                faults.append(f"{rel}: includes {target} of {top}/, which no other folder may")
            continue
        if exempt:
            continue
        dep = unit_of(target)
        if dep is None:
            faults.append(f"{rel}: includes {target} of a folder this check does not know")
        elif dep in DENIED.get(unit, ()) and not test:
            faults.append(f"{rel}: {unit} may not include {target} ({dep})")
        elif dep in allowed or (test and dep.startswith("platform/")):
            fixture = test_folder_of(target)
            if (fixture and feature_of(dep) and dep.split("/")[0] != parts[0]
                    and fixture not in allowed):
                faults.append(f"{rel}: {unit} may not include {target}, a fixture of {fixture}, "
                              "which its row does not name")
        else:
            faults.append(f"{rel}: {unit} may not include {target} ({dep})")
    return faults


def main(root):
    root = pathlib.Path(root)
    faults = []
    unplaced = set()
    checked = set()
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        parts = rel.split("/")
        if skipped(parts):
            continue
        unit = None
        if parts[0] not in EXEMPT:
            unit = unit_of(rel)
            if unit is None:
                folder = "/".join(parts[:-1]) or "."
                if folder not in unplaced:
                    unplaced.add(folder)
                    faults.append(f"{rel}: its folder {folder} has no row in the layer check")
                continue
        text = path.read_text(errors="replace")
        includes = [(quoted or angled, bool(quoted)) for quoted, angled in INCLUDE.findall(text)]
        faults += include_faults(rel, unit, includes)
        faults += test_folder_faults(root, rel, includes, checked)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]))
