#!/usr/bin/env python3
"""The layer check on small trees: a clean one passes, and each planted breach fails it."""
import contextlib
import importlib.util
import io
import pathlib
import tempfile
import unittest

_spec = importlib.util.spec_from_file_location(
    "check_layers", pathlib.Path(__file__).with_name("check_layers.py"))
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# One file per layer, each including what its layer may: the tree the breaches are planted in.
CLEAN = {
    "platform/xbase/value.h": [],
    "platform/gui/window.h": ["platform/xbase/value.h"],
    "platform/table/internal/page.h": [],
    "platform/table/server.cc": ["platform/table/internal/page.h", "internal/page.h"],
    "framework/inifile.h": ["platform/gui/window.h"],
    "data/log_file.h": ["framework/inifile.h"],
    "settings/settings.h": ["data/log_file.h"],
    "radio/locator.h": ["settings/settings.h"],
    "shell/winshell.h": ["radio/locator.h"],
    "browse/window_menus.h": ["shell/winshell.h"],
    "awards/award_modes.h": ["browse/window_menus.h"],
    "awards/award_window.h": ["awards/award_modes.h"],
    "log/log_window.h": ["browse/window_menus.h"],
    "qsl/qsl_window.h": ["browse/window_menus.h"],
    "station/station_classes.h": ["shell/winshell.h"],
    "qso/entry/callinput.cc": ["awards/award_modes.h", "qso/entry/callinput.h"],
    "qso/entry/callinput.h": [],
    "qso/entry/tests/entry_cat_test.cc": ["station/station_classes.h", "platform/gui/window.h"],
    "beaconclock/clock.cc": ["radio/locator.h"],
    "main/velmar_main.cc": ["qso/entry/callinput.h", "log/log_window.h", "awards/award_window.h"],
    "main/tests/velmar_program_test.cc": ["shell/winshell.h"],
    "bench/table_log_bench.cc": ["qso/entry/callinput.h", "internal/page.h", "bench/cached_log.h"],
    "bench/cached_log.h": [],
    "tools/refdata/writer.cc": ["data/log_file.h"],
}

# Each breach alone must fail the tree: (file planted, what it includes).
BREACHES = [
    ("newfolder/thing.cc", []),  # a source folder without a row
    ("platform/newlib/part.cc", ["platform/xbase/value.h"]),  # a platform library without one
    ("stray.cc", []),  # a source outside every folder
    ("tools/newtool/tool.cc", []),  # a tool without a row
    ("qso/pages/page.cc", ["nowhere/thing.h"]),  # an include of an unknown folder
    ("shell/winshell_menus.cc", ["qso/entry/callinput.h"]),  # shell reaching up
    ("browse/find.cc", ["main/velmar_main.h"]),  # anything but main including main
    ("data/log_index.cc", ["settings/settings.h"]),  # one layer down including the one above
    ("radio/bands.cc", ["platform/gui/window.h"]),  # radio straight to the windows
    ("qso/entry/history.cc", ["log/log_window.h"]),  # another feature's window
    ("cluster/spots.cc", ["qsl/qsl_window.h"]),  # between feature folders still to come
    ("lists/members.cc", ["awards/award_window.h"]),  # a feature folder's non-public header
    ("beaconclock/face.cc", ["shell/winshell.h"]),  # the companion program on the shell
    ("framework/grid.cc", ["platform/table/internal/page.h"]),  # another library's internals
    ("log/export.cc", ["internal/page.h"]),  # internals by the private path
    ("station/rig.cc", ["bench/cached_log.h"]),  # a library on a benchmark's header
]


def write_tree(root, files):
    for rel, includes in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("".join(f'#include "{target}"\n' for target in includes))


def run_check(root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        result = check_layers.main(root)
    return result, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), CLEAN)
            self.assertEqual(run_check(tmp), (0, ""))

    def test_each_planted_breach_fails(self):
        for rel, includes in BREACHES:
            with self.subTest(rel), tempfile.TemporaryDirectory() as tmp:
                write_tree(pathlib.Path(tmp), CLEAN | {rel: includes})
                result, out = run_check(tmp)
                self.assertEqual(result, 1, out)
                self.assertIn(rel + ":", out)

    def test_build_trees_and_hidden_folders_are_not_sources(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), CLEAN | {"build-clang/gen/x.cc": ["nowhere/y.h"],
                                                  ".cache/x.h": ["nowhere/y.h"]})
            self.assertEqual(run_check(tmp), (0, ""))


if __name__ == "__main__":
    unittest.main()
