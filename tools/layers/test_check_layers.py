#!/usr/bin/env python3
"""The layer check on small trees: a clean one passes, and each planted breach fails it."""
import contextlib
import importlib.util
import io
import pathlib
import re
import tempfile
import unittest

_spec = importlib.util.spec_from_file_location(
    "check_layers", pathlib.Path(__file__).with_name("check_layers.py"))
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# One file per layer, each including what its layer may: the tree the breaches are planted in.
# A target written in angle brackets is included so; the others are quoted. A CMakeLists.txt holds
# its lines as they are.
CLEAN = {
    "platform/xbase/value.h": ["<string>", "<cstdint>"],
    "platform/gui/window.h": ["platform/xbase/value.h", "<sys/stat.h>"],
    "platform/gui/qt/screen.cc": ["<QWidget>", "<QtWidgets/QMainWindow>", "<Qt>",
                                  "platform/gui/window.h"],
    "platform/gui/qt/tests/screen_test.cc": ["<QTest>", "<gtest/gtest.h>"],
    "platform/gui/qt/testing/offscreen.h": ["<QApplication>"],
    "platform/gui/qt/CMakeLists.txt": ["velmar_tests(gui_qt SOURCES tests/screen_test.cc)"],
    "platform/os/testing/scratch_folder.h": ["<filesystem>"],
    "platform/gui/test/driver.h": ["<gtest/gtest.h>", "platform/gui/window.h",
                                   "platform/os/testing/scratch_folder.h"],
    "platform/table/internal/page.h": [],
    "platform/table/server.cc": ["platform/table/internal/page.h", "internal/page.h"],
    "platform/table/cdx_keys.inc": ["<platform/xbase/value.h>"],
    "platform/ipc/testing/fake_programs.h": [],
    "framework/inifile.h": ["platform/gui/window.h"],
    "data/log_file.h": ["framework/inifile.h"],
    "settings/settings.h": ["data/log_file.h"],
    "radio/locator.hpp": ["settings/settings.h"],
    "shell/winshell.h": ["<radio/locator.hpp>"],
    "browse/window_menus.h": ["shell/winshell.h"],
    "exchange/adif_format.h": ["browse/window_menus.h"],
    "exchange/award_modes.h": ["browse/window_menus.h"],
    "exchange/tests/award_modes_test.cc": ["<gtest/gtest.h>", "exchange/award_modes.h"],
    "exchange/CMakeLists.txt": ["velmar_folder_library(exchange DEPS browse)"],
    "awards/award_titles.h": [],
    "awards/award_window.h": ["exchange/award_modes.h", "awards/award_titles.h"],
    "awards/qt_tests/award_screen_test.cc": ["<QImage>", "<gtest/gtest.h>",
                                             "awards/award_window.h", "platform/gui/qt/screen.h"],
    "awards/qt_tests/CMakeLists.txt": ["add_executable(awards_qt_tests award_screen_test.cc)"],
    "awards/CMakeLists.txt": ["velmar_folder_library(awards DEPS exchange)",
                              "add_subdirectory(qt_tests)"],
    "log/log_window.h": ["browse/window_menus.h", "exchange/adif_format.h"],
    "qsl/qsl_window.h": ["browse/window_menus.h"],
    "station/station_classes.h": ["shell/winshell.h"],
    "station/testing/cat_settings.h": [],
    "station/testing/simulated_icom.h": ["station/station_classes.h",
                                         "station/testing/cat_settings.h"],
    "station/CMakeLists.txt": ["velmar_folder_library(station DEPS exchange)"],
    "station/tests/rig_test.cc": ["<gmock/gmock.h>", "station/testing/simulated_icom.h",
                                  "platform/os/testing/scratch_folder.h"],
    "qso/CMakeLists.txt": [
        "velmar_folder_library(qso SUBFOLDERS entry layouts DEPS exchange TEST_DEPS station)",
        "add_subdirectory(station_tests)"],
    "qso/entry/callinput.cc": ["exchange/award_modes.h", "qso/entry/callinput.h"],
    "qso/prefix_dialog.h": [],
    "qso/tests/qso_page_fixture.h": ["qso/entry/callinput.h"],
    "qso/tests/call_test.cc": ["qso/tests/qso_page_fixture.h", "<gtest/gtest.h>"],
    "qso/entry/callinput.h": [],
    "qso/entry/tests/entry_cat_test.cc": ["station/station_classes.h", "platform/gui/window.h"],
    "qso/station_tests/entry_rig_test.cpp": ["station/testing/simulated_icom.h"],
    "qso/station_tests/CMakeLists.txt": ["add_executable(qso_station_tests entry_rig_test.cpp)"],
    # A test program beside the QSO entry's prefix dialog, on its own fixture of import/tests.
    "import/import_window.h": [],
    "import/tests/import_fixture.h": ["import/import_window.h"],
    "import/run_tests/text_run_test.cc": ["import/tests/import_fixture.h", "qso/prefix_dialog.h",
                                          "<gtest/gtest.h>"],
    "import/run_tests/CMakeLists.txt": ["add_executable(import_run_tests text_run_test.cc)"],
    "import/CMakeLists.txt": ["velmar_folder_library(import DEPS exchange)",
                              "add_subdirectory(run_tests)"],
    # A test program that its folder's CMakeLists.txt builds.
    "beaconclock/qt_tests/face_test.cc": ["<gtest/gtest.h>", "beaconclock/clock.cc"],
    "beaconclock/CMakeLists.txt": ["add_executable(beaconclock_qt_tests qt_tests/face_test.cc)"],
    "beaconclock/clock.cc": ["radio/locator.hpp", "platform/gui/qt/screen.h"],
    "main/velmar_main.cc": ["qso/entry/callinput.h", "log/log_window.h", "awards/award_window.h",
                            "exchange/adif_format.h"],
    "main/tests/velmar_program_test.cc": ["shell/winshell.h", "<gtest/gtest.h>"],
    "main/tests/CMakeLists.txt": ["add_executable(main_tests velmar_program_test.cc)"],
    "main/CMakeLists.txt": ["add_executable(velmar velmar_main.cc)", "add_subdirectory(tests)"],
    "bench/table_log_bench.cc": ["qso/entry/callinput.h", "internal/page.h", "bench/cached_log.h",
                                "platform/os/testing/scratch_folder.h"],
    "bench/cached_log.h": [],
    "tools/refdata/writer.cc": ["data/log_file.h"],
    "tools/peer/velmar_peer.cc": ["platform/ipc/testing/fake_programs.h"],
}

# Each breach alone must fail the tree: (file planted, what it includes, what the fault says).
BREACHES = [
    ("newfolder/thing.cc", [], "has no row"),  # a source folder without a row
    ("platform/newlib/part.cc", ["platform/xbase/value.h"], "has no row"),  # a platform library
    ("stray.cc", [], "has no row"),  # a source outside every folder
    ("tools/newtool/tool.cc", [], "has no row"),  # a tool without a row
    ("qso/pages/page.cc", ["nowhere/thing.h"], "does not know"),  # an include of an unknown folder
    ("shell/winshell_menus.cc", ["qso/entry/callinput.h"], "may not"),  # shell reaching up
    ("browse/find.cc", ["main/velmar_main.h"], "may not"),  # anything but main including main
    ("data/log_index.cc", ["settings/settings.h"], "may not"),  # a layer including the one above
    ("radio/bands.cc", ["platform/gui/window.h"], "may not"),  # radio straight to the windows
    ("qso/entry/history.cc", ["log/log_window.h"], "may not"),  # another feature's window
    ("cluster/spots.cc", ["qsl/qsl_window.h"], "may not"),  # between feature folders to come
    ("lists/members.cc", ["awards/award_window.h"], "may not"),  # another feature's window
    # Another feature's plain functions: what features share lies in exchange.
    ("qso/entry/titles.cc", ["awards/award_titles.h"], "may not"),
    ("log/tests/titles_test.cc", ["awards/award_titles.h"], "may not"),
    ("beaconclock/face.cc", ["shell/winshell.h"], "may not"),  # the companion on the shell
    ("framework/grid.cc", ["platform/table/internal/page.h"], "internal"),  # another's internals
    ("log/export.cc", ["internal/page.h"], "internal"),  # internals by the private path
    ("station/rig.cc", ["bench/cached_log.h"], "no other folder may"),  # a benchmark's header
    # The same breaches in angle brackets and in every kind of C++ file.
    ("log/search/search_labels.cc", ["<qsl/qsl_window.h>"], "may not"),
    ("data/log_fields.inc", ["<qso/entry/callinput.h>"], "may not"),
    ("settings/keys.hpp", ["<browse/window_menus.h>"], "may not"),
    ("shell/start.cpp", ["<log/log_window.h>"], "may not"),
    # The folder between browse and the features stands below them all.
    ("exchange/adif_reader.cc", ["qso/entry/callinput.h"], "may not"),
    ("browse/adif_view.cc", ["exchange/adif_format.h"], "may not"),
    # Qt outside its back end: a feature folder, product code that may use the back end, a test
    # folder whose row does not name it, a shared folder by a module path.
    ("awards/award_view.cc", ["<QWidget>"], "Qt header"),
    ("beaconclock/face.cc", ["<QTimer>"], "Qt header"),
    ("awards/tests/award_test.cc", ["<QImage>"], "Qt header"),
    ("browse/colours.h", ["<QtGui/QColor>"], "Qt header"),
    ("framework/font.cc", ['"QFont"'], "Qt header"),
    # A test beside another feature that reaches a fixture of that feature's tests its row does
    # not name.
    ("import/run_tests/entry_analysis_test.cc", ["qso/tests/qso_page_fixture.h"], "does not name"),
    # Tests outside the naming rule: a test in product code, in a folder named otherwise, in a
    # `<what>_tests` folder without a row, in one that no CMakeLists.txt names, in a subfolder's
    # tests/ that its folder library does not list.
    ("qso/entry/call_check.cc", ["<gtest/gtest.h>"], "outside a test folder"),
    ("qso/unit_test/call_test.cc", ["<gmock/gmock.h>"], "outside a test folder"),
    ("qso/testcases/call_test.cc", ["<gtest/gtest.h>", "qso/entry/callinput.h"],
     "outside a test folder"),
    ("awards/extra_tests/award_test.cc", ["<gtest/gtest.h>"], "row of its own"),
    ("lists/entry_tests/member_entry_test.cc", ["<gtest/gtest.h>"], "builds the test folder"),
    ("qso/pages/tests/page_test.cc", ["<gtest/gtest.h>"], "builds the test folder"),
    # Product code on a fake: its own folder's, a platform library's.
    ("station/rig_link.cc", ["station/testing/simulated_icom.h"], "test fake"),
    ("shell/start_folder.cc", ["<platform/os/testing/scratch_folder.h>"], "test fake"),
]


def write_tree(root, files):
    for rel, includes in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if path.name == "CMakeLists.txt":
            path.write_text("".join(line + "\n" for line in includes))
            continue
        path.write_text("".join(f"#include {t}\n" if t[0] in '<"' else f'#include "{t}"\n'
                                for t in includes))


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
        for rel, includes, says in BREACHES:
            with self.subTest(rel=rel, includes=includes), tempfile.TemporaryDirectory() as tmp:
                write_tree(pathlib.Path(tmp), CLEAN | {rel: includes})
                result, out = run_check(tmp)
                self.assertEqual(result, 1, out)
                self.assertTrue(re.search(rf"^{re.escape(rel)}: .*{says}", out, re.M), out)

    def test_build_trees_and_hidden_folders_are_not_sources(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(pathlib.Path(tmp), CLEAN | {"build-clang/gen/x.cc": ["nowhere/y.h"],
                                                  ".cache/x.h": ["nowhere/y.h"]})
            self.assertEqual(run_check(tmp), (0, ""))


if __name__ == "__main__":
    unittest.main()
