"""The real velmar at a real (virtual) display: an operator's main paths, by keyboard and mouse."""

import datetime
import functools
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import WAIT, DesktopCase, Rigctld, StubCluster, run_classes  # noqa: E402

try:
    import dbfread
except ImportError:  # the install script brings python3-dbfread
    dbfread = None

NOTICE = "VELMARW"  # the first start's notice names the demo log


def find_file(folder, name):
    for path in glob.glob(os.path.join(folder, "*")):
        if os.path.basename(path).lower() == name.lower():
            return path
    return None


def log_records(folder):
    path = find_file(folder, "VELMARW.DBF")
    assert path, "the log VELMARW.DBF is missing"
    table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict",
                        ignore_missing_memofile=True)
    return [dict(r) for r in table]


def shell_placement(folder):
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, encoding="cp1252") as f:
        for line in f:
            if line.lower().startswith("winshell="):
                return line.split("=", 1)[1].strip()
    return None


def past_notice(display, run):
    """Waits for the shell, answering the first start's notice No (Escape) where it shows: the
    default log is kept, and a later start shows no notice."""
    found = run.wait_for("the shell or the first start's notice",
                         lambda ls: run.dialog(NOTICE, ls) or
                         (run.window("WINSHELL", lines=ls) and not run.dialog("", ls)))
    if isinstance(found, dict) and found.get("kind") == "dialog":
        run.wait_dialog(NOTICE)
        display.key("Escape")
        run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))


def close_box(run, box, button="OK"):
    """Clicks `button` of the message `box` and waits until the box is gone: on a loaded machine
    a key can come before the box has the focus."""
    run.click_on(run.wait_for(f"its {button} button", lambda ls: run.button(box, button, ls)))
    run.wait_gone("the message", lambda ls: run.dialog(box["text"] or box["title"], ls))


class ProgramCase(DesktopCase):
    def started(self, close_notice=True):
        """The program up to its idle shell; the first start's notice answered No (Escape): the
        default log is kept and not offered again."""
        run = self.start()
        if close_notice:
            past_notice(self.display, run)
        run.wait_window("WINSHELL")
        return run

    def open_entry_by_keyboard(self, run):
        self.display.key("alt+m")
        run.wait_menu("QSO")
        self.display.key("Return")
        return self.entry_open(run)

    def open_entry_by_mouse(self, run):
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("QSO Entry"))
        return self.entry_open(run)

    def entry_open(self, run):
        entry = run.wait_window("CALLINPUT")
        run.wait_focus("QSO_CALL_VAR")
        return entry

    def exit_program(self, run):
        """Ends the program through its own menu, as the operator does, and waits for the end."""
        shell_menu = run.wait_menu("Main")
        run.click_on(shell_menu)
        run.click_on(run.wait_menu("Exit"))
        self.assertEqual(run.wait_exit(), 0)


class FirstStart(ProgramCase):
    def notice(self, run):
        box = run.wait_dialog(NOTICE)
        self.assertIn("Logfile", box["text"])
        return box

    def test_no_keeps_the_default_log_and_is_not_asked_again(self):
        run = self.start()
        box = self.notice(run)
        no = run.wait_for("its No button", lambda ls: run.button(box, "No", ls))
        run.click_on(no)
        run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))
        run.wait_window("WINSHELL")
        run.assert_running()
        self.exit_program(run)
        again = self.start()
        again.wait_window("WINSHELL")
        time.sleep(1)
        self.assertIsNone(again.dialog(NOTICE))
        again.assert_running()

    def test_return_opens_the_log_choice(self):
        run = self.start()
        self.notice(run)
        self.display.key("Return")
        run.wait_gone("the notice", lambda ls: run.dialog(NOTICE, ls))
        run.wait_window("K_ALLG")
        run.wait_window(name="K_ALLG_LOGFILE_PB")
        run.assert_running()


class UnusableProgramFolder(ProgramCase):
    def test_a_folder_that_cannot_be_filled_is_told_in_a_box(self):
        # A file where the language folder belongs: the first start cannot fill the folder.
        with open(os.path.join(self.folder, "lang"), "w") as f:
            f.write("not a folder\n")
        run = self.start()
        box = run.wait_dialog("cannot be used")
        self.assertIn(os.path.join(self.folder, "lang"), box["text"])
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        self.assertEqual(run.wait_exit(), 1)


def field(run, name, lines=None):
    w = run.window(name=name, lines=lines)
    return w["text"].strip() if w else None


class EntryCase(ProgramCase):
    def click_field(self, run, name):
        run.click_on(run.wait_window(name=name))
        run.wait_focus(name)

    def saved(self, run):
        """Waits for the form to clear after a save; a question or message on the way fails."""
        def cleared(ls):
            box = next((l for l in ls if l["kind"] == "dialog"), None)
            if box:
                raise AssertionError(f"unexpected message: {box['title']}: {box['text']}")
            return field(run, "QSO_CALL_VAR", ls) == "" and run.focused(ls)["name"] == "QSO_CALL_VAR"
        run.wait_for("the form cleared after saving", cleared)

    def type_qso(self, run, call, freq, mode, rst_sent, rst_rcvd, name):
        """Call, Tab to the date, Tab to the frequency, Tab to the mode, Tab to the reports;
        the name field by a click."""
        steps = [(call, "QSO_DATUM_VAR"), ("", "QSO_QRG_VAR"), (freq, "QSO_MODE_VAR"),
                 (mode, "QSO_ERPT_VAR"), (rst_sent, "QSO_GRPT_VAR")]
        for text, next_field in steps:
            if text:
                self.display.type(text)
            self.display.key("Tab")
            run.wait_focus(next_field)
        self.display.type(rst_rcvd)
        self.click_field(run, "QSO_NAME_VAR")
        self.display.type(name)

    def two_qsos_in_the_incoming_window(self, run):
        """DL1ABC and K1ABC logged, then the incoming-QSL window opened from the menu."""
        self.open_entry_by_keyboard(run)
        for call, freq, name in (("DL1ABC", "14.195", "Hans"), ("K1ABC", "7.025", "John")):
            self.type_qso(run, call, freq, "SSB", "59", "57", name)
            self.display.key("F4")
            self.saved(run)
        run.click_on(run.wait_menu("QSL Management"))
        run.click_on(run.wait_menu("Incoming QSLs"))


class LogQsos(EntryCase):
    def test_three_qsos_by_keyboard_and_mouse_then_previous_qsos_after_a_restart(self):
        run = self.started()
        before = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
        self.open_entry_by_keyboard(run)

        self.type_qso(run, "DL1ABC", "14,195", "SSB", "59", "57", "Hans")
        self.display.key("F4")
        self.saved(run)

        self.type_qso(run, "K1ABC", "7.025", "CW", "599", "579", "John")
        self.display.key("F4")
        self.saved(run)

        self.type_qso(run, "VK2ABC/P", "21.250", "SSB", "55", "44", "Bruce")
        run.click_on(run.wait_window(name="QSO_SPEICHERN"))
        self.saved(run)
        after = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)

        records = log_records(self.folder)
        self.assertEqual(3, len(records))
        expected = [
            ("", "DL1ABC", "", 14.195, 20, "SSB", "DL", "59", "57", "Hans"),
            ("", "K1ABC", "", 7.025, 40, "CW", "K", "599", "579", "John"),
            ("", "VK2ABC", "P", 21.25, 15, "SSB", "VK", "55", "44", "Bruce"),
        ]
        for r, (prefix, call, suffix, freq, band, mode, dxcc, sent, rcvd, name) in zip(
                records, expected):
            with self.subTest(call=call):
                self.assertEqual(prefix, r["PREFIX"].strip())
                self.assertEqual(call, r["CALLSIGN"].strip())
                self.assertEqual(suffix, r["SUFFIX"].strip())
                self.assertAlmostEqual(freq, float(r["FREQ"]), places=4)
                self.assertEqual(band, int(r["BAND"]))
                self.assertEqual(mode, r["MODE"].strip())
                self.assertEqual(dxcc, r["DXCC"].strip())
                self.assertEqual(name, r["OP_NAME"].strip())
                self.assertEqual({sent, rcvd}, {r["GRPT"].strip(), r["ERPT"].strip()})
                start = datetime.datetime.combine(
                    r["DATUM"], datetime.datetime.strptime(r["AZEIT"], "%H:%M").time())
                slack = datetime.timedelta(minutes=1)
                self.assertTrue(before.replace(second=0, microsecond=0) - slack <= start <=
                                after + slack, f"start {start} not between {before} and {after}")
                self.assertRegex(r["EZEIT"], r"^\d\d:\d\d$")

        self.exit_program(run)

        # After a restart the same callsign lists its previous QSO on page 7.
        run = self.started()
        self.open_entry_by_mouse(run)
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("alt+7")
        run.wait_for("page 7 listing the previous QSO with DL1ABC",
                     lambda ls: any("DL1ABC" in "".join(l.get("cells", [])) for l in ls
                                    if l["kind"] == "window" and l.get("cells")))


class EditFields(EntryCase):
    def test_keys_of_the_call_and_remarks_fields(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        call = lambda: field(run, "QSO_CALL_VAR")  # noqa: E731

        self.display.type("XY")
        self.display.key("Left", "Left", "Delete")
        run.wait_for("Delete to take the X", lambda ls: field(run, "QSO_CALL_VAR", ls) == "Y")
        self.display.key("End", "BackSpace")
        run.wait_for("Backspace to take the Y", lambda ls: field(run, "QSO_CALL_VAR", ls) == "")

        self.display.type("ABC")
        self.display.key("ctrl+a")
        self.display.type("DL1ABC")
        run.wait_for("Ctrl+A and typing to replace the text",
                     lambda ls: field(run, "QSO_CALL_VAR", ls) == "DL1ABC")

        self.display.key("ctrl+a", "ctrl+c")
        self.click_field(run, "QSO_BEM_VAR")
        self.display.key("ctrl+v")
        run.wait_for("the call pasted into the remarks",
                     lambda ls: field(run, "QSO_BEM_VAR", ls) == "DL1ABC")
        self.assertEqual("DL1ABC", call())

        # A paste far longer than the field keeps what fits instead of dropping it all.
        long_text = ("0123456789" * 1000)
        self.display.set_clipboard(long_text)
        self.display.key("ctrl+a", "ctrl+v")
        run.wait_for("the long paste to fill the remarks",
                     lambda ls: (t := field(run, "QSO_BEM_VAR", ls)) and
                     t.startswith("0123456789") and long_text.startswith(t))

    def refused(self, run, what):
        box = run.wait_for(what, lambda ls: next((l for l in ls if l["kind"] == "dialog"), None))
        run.wait_dialog()
        self.display.key("Return")
        run.wait_gone("the message", lambda ls: any(l["kind"] == "dialog" for l in ls))
        return box

    def test_a_call_longer_than_its_field_and_a_frequency_of_letters_are_not_saved(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.type("DL1ABC" + "X" * 34)
        self.display.key("F4")
        self.refused(run, "a message about the long callsign")

        self.display.key("ctrl+a")
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("Tab")
        run.wait_focus("QSO_QRG_VAR")
        self.display.type("ABC")
        self.display.key("F4")
        self.refused(run, "a message about the frequency")
        self.assertEqual([], log_records(self.folder))

    def test_closing_with_a_callsign_typed_asks_first(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.type("DL2XYZ")
        self.display.key("ctrl+F4")
        box = self.refused(run, "the question whether to close with a callsign typed")
        self.assertEqual("Velmar", box["title"])
        # No is the default: the window stays, with the call.
        self.assertEqual("DL2XYZ", field(run, "QSO_CALL_VAR"))
        self.assertEqual([], log_records(self.folder))

    def test_a_logouts_sigterm_asks_as_the_close_box_does_and_then_ends(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.type("DL2XYZ")
        run.wait_for("the call typed", lambda ls: field(run, "QSO_CALL_VAR", ls) == "DL2XYZ")
        run.proc.send_signal(signal.SIGTERM)
        box = run.wait_dialog("")
        self.assertEqual("Velmar", box["title"])
        run.click_on(run.button(box, "Yes"))
        self.assertEqual(0, run.wait_exit())
        # The shell closed as through its close box: its place is stored.
        with open(os.path.join(self.folder, "VelCfg", "standard.cfg"), encoding="latin-1") as f:
            self.assertIn("WinShell=", f.read())


def entry_view(run):
    """What the entry window shows, control by control, without the handles of its windows."""
    return [{k: v for k, v in l.items() if k not in ("handle", "owner")}
            for l in run.windows() if l["class"] != "WINSHELL"]


class EntryReopened(EntryCase):
    def test_the_window_opened_again_shows_as_at_its_first_opening(self):
        run = self.started()
        self.open_entry_by_mouse(run)
        # The start's splash screen stays a while on a slow machine; it is no part of the view.
        run.wait_gone("the splash screen", lambda ls: run.window("SPLASHSCREEN", lines=ls))
        fresh = entry_view(run)
        # A QSO half typed, another page looked at and the first one chosen again, then the
        # window closed with the callsign still there.
        self.display.type("DL2XYZ")
        self.click_field(run, "QSO_BEM_VAR")
        self.display.type("back soon")
        self.display.key("alt+4")
        run.wait_window("TABQSOCALLBOOK")
        self.display.key("alt+1")
        run.wait_gone("the callbook page", lambda ls: run.window("TABQSOCALLBOOK", lines=ls))
        self.display.key("ctrl+F4")
        box = run.wait_dialog("")
        run.click_on(run.button(box, "Yes"))
        run.wait_gone("the entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        self.open_entry_by_mouse(run)
        self.assertEqual(fresh, entry_view(run))
        self.assertEqual([], log_records(self.folder))
        if os.environ.get("VELMAR_SCREENSHOT_DIR"):
            self.display.screenshot(
                os.path.join(os.environ["VELMAR_SCREENSHOT_DIR"], "entry-reopened.png"))


def config_section(folder, section):
    """The keys of `section` of the Standard configuration as configparser reads them."""
    import configparser
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(find_file(os.path.join(folder, "VelCfg"), "standard.cfg"), encoding="cp1252")
    return dict(parser[section]) if parser.has_section(section) else {}


class FieldDefaults(ProgramCase):
    def test_a_kind_taken_from_the_list_and_a_value_are_saved(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("Default values"))
        run.wait_window("K_VORBES")
        run.click_on(run.wait_window(name="QRGPB"))
        run.wait_window("K_VORBES_LIST")
        run.wait_focus("ARTLISTVIEW")
        self.display.key("Home")
        self.display.key("Down")
        self.display.key("Return")
        run.wait_gone("the kind list", lambda ls: run.window("K_VORBES_LIST", lines=ls))
        run.wait_focus("K_VORBES_WERT_QRG_VAR")
        self.assertEqual(run.wait_window(name="QRGPB")["text"], "1")
        self.display.type("14.205")
        run.click_on(run.wait_window(name="K_VORBES_SAVE_PB"))
        run.wait_gone("the field defaults", lambda ls: run.window("K_VORBES", lines=ls))
        saved = config_section(self.folder, "velmar_config_field_defaults")
        self.assertEqual(saved.get("qrg_default"), "1")
        self.assertEqual(saved.get("qrg_value"), "14.205")
        self.exit_program(run)


class QslCriteria(ProgramCase):
    def test_a_criterion_ticked_by_a_click_is_saved_and_shown_again_after_a_restart(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("QSL Criteria"))
        run.wait_window("K_QSL_CRITERIA")
        run.click_on(run.wait_window(name="K_QSL_CRITERIA_MODE"))
        run.click_on(run.wait_window(name="K_QSL_CRITERIA_PB"))
        run.wait_gone("the QSL criteria", lambda ls: run.window("K_QSL_CRITERIA", lines=ls))
        saved = config_section(self.folder, "velmar_config_qsl_criteria")
        self.assertEqual(len(saved), 21)
        self.assertEqual(saved.get("qsl_mode"), "YES")
        self.assertEqual([k for k, v in saved.items() if v == "YES"], ["qsl_mode"])
        self.exit_program(run)

        # After a restart the dialog shows the criterion ticked, the others not.
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("QSL Criteria"))
        run.wait_window("K_QSL_CRITERIA")
        ticked = {name: run.wait_window(name=name).get("checked") for name in
                  ("K_QSL_CRITERIA_MODE", "K_QSL_CRITERIA_DOK", "K_QSL_CRITERIA_IOTA",
                   "K_QSL_CRITERIA_LOCATOR")}
        self.assertEqual({"K_QSL_CRITERIA_MODE": True, "K_QSL_CRITERIA_DOK": False,
                          "K_QSL_CRITERIA_IOTA": False, "K_QSL_CRITERIA_LOCATOR": False},
                         ticked)
        run.click_on(run.wait_window(name="K_QSL_CRITERIA_PB"))
        run.wait_gone("the QSL criteria", lambda ls: run.window("K_QSL_CRITERIA", lines=ls))
        self.exit_program(run)


class BandPlan(ProgramCase):
    def test_an_edge_typed_in_the_grid_is_saved_and_sorted(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("Band limits"))
        run.wait_window("K_BANDPLAN")
        run.click_on(run.wait_window(name="BRWLIMITS"))
        run.wait_focus("BRWLIMITS")
        # 20 m is the eighth band of the seed plan; its upper edge the third column.
        self.display.key("ctrl+Home", "Home", *["Down"] * 7, "Right", "Right", "Return")
        self.display.key("End", *["BackSpace"] * 16)  # the editor opens with its caret at the end
        self.display.type("14,400")
        self.display.key("Return")
        run.click_on(run.wait_window(name="SORTPB"))
        run.click_on(run.wait_window(name="OKPB"))
        run.wait_gone("the band plan", lambda ls: run.window("K_BANDPLAN", lines=ls))
        saved = config_section(self.folder, "velmar_freq_values")
        self.assertTrue(saved.get("Band20m", "").startswith("20:14.000-14.400,CW:14.000-14.070"),
                        saved)
        self.assertEqual(list(saved)[:3], ["Band2190m", "Band630m", "Band160m"])
        self.exit_program(run)


class EuropeMapSettings(ProgramCase):
    def test_a_new_region_typed_in_is_saved_with_ok(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("Europe locator"))
        run.wait_window("K_EUROPALOC")
        run.click_on(run.wait_window(name="EURONEWPB"))
        run.wait_focus("EURONAMESLE")
        self.display.type("alps")
        for corner, value in (("EUROCOORDX1SLE", "5"), ("EUROCOORDY1SLE", "43"),
                              ("EUROCOORDX2SLE", "17"), ("EUROCOORDY2SLE", "48")):
            self.display.key("Return")
            run.wait_focus(corner)
            self.display.type(value)
        run.click_on(run.wait_window(name="EUROSAVEPB"))
        run.click_on(run.wait_window(name="EUROLOCOKPB"))
        run.wait_gone("the map settings", lambda ls: run.window("K_EUROPALOC", lines=ls))
        saved = config_section(self.folder, "velmar_EuroLoc")
        self.assertTrue(saved.get("regions", "").endswith("@ALPS#5#43#17#48"), saved)
        self.exit_program(run)


def add_config_section(folder, section, keys):
    """Appends a section to the active configuration, as the contest dialog stores it."""
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, "a", encoding="cp1252", newline="\r\n") as f:
        f.write(f"\n[{section}]\n")
        for key, value in keys.items():
            f.write(f"{key}={value}\n")


class FieldDayScore(EntryCase):
    def test_the_open_score_window_follows_a_saved_qso(self):
        run = self.started()
        self.exit_program(run)
        add_config_section(self.folder, "velmar_contest",
                           {"contestmode": "YES", "contestAutoCalc": "YES", "contestpunkte": "FD"})
        run = self.started()
        run.click_on(run.wait_menu("Contest Evaluation"))
        run.click_on(run.wait_menu("Fieldday Contest"))
        run.wait_window("FDEVAL")
        self.assertEqual("0", field(run, "FDQSUM"))
        self.open_entry_by_keyboard(run)
        self.type_qso(run, "DL1ABC", "14,195", "SSB", "59", "57", "Hans")
        self.display.key("F4")
        self.saved(run)
        run.wait_for("the field-day window counting the QSO",
                     lambda ls: field(run, "FDQSUM", ls) == "1" and field(run, "FDQ20", ls) == "1")
        self.assertEqual(1, len(log_records(self.folder)))
        # The entry window, opened over the score window, closes first.
        self.display.key("ctrl+F4")
        run.wait_gone("the QSO entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        # Refresh counts the same; the window, a child of the shell, then closes by Ctrl+F4.
        run.click_on(run.wait_window(name="FDREFRESH"))
        run.wait_focus("FDREFRESH")
        self.assertEqual("1", field(run, "FDQSUM"))
        self.display.key("ctrl+F4")
        run.wait_gone("the field-day window", lambda ls: run.window("FDEVAL", lines=ls))
        run.click_on(run.wait_menu("Contest Evaluation"))
        item = run.wait_menu("Fieldday Contest")
        self.assertTrue(item["enabled"], item)
        self.display.key("Escape")
        self.display.key("Escape")
        self.exit_program(run)


class ContestLogEvaluation(ProgramCase):
    def test_the_field_day_evaluation_of_a_contest_log_writes_its_score(self):
        run = self.started()
        contest = os.path.join(self.folder, "FD2024.DBF")
        qso = {"DATUM": "20240601", "MODE": "SSB", "GRPT": "59001", "ERPT": "59001"}
        # Points: 2 in Europe, 3 elsewhere, doubled portable; the entity per band multiplies;
        # 2 m is no field-day band.
        write_log_copy(find_file(self.folder, "VELMARW.DBF"), contest, [
            dict(qso, CALLSIGN="DL1ABC", AZEIT="13:00", BAND="20", CN="EU", DXCC="DL"),
            dict(qso, CALLSIGN="K1ZZ", AZEIT="13:05", BAND="20", CN="NA", DXCC="K"),
            dict(qso, CALLSIGN="DL2XYZ", AZEIT="13:10", BAND="20", CN="EU", DXCC="DL",
                 SUFFIX="P"),
            dict(qso, CALLSIGN="OE1ABC", AZEIT="14:00", BAND="40", CN="EU", DXCC="OE"),
            dict(qso, CALLSIGN="DL3ABC", AZEIT="15:00", BAND="2", CN="EU", DXCC="DL")])
        main = run.wait_menu("Main")
        run.click_on(main)
        # The Main menu's own entry, not the menu bar's title of the same name.
        run.click_on(run.wait_for("its Contest Evaluation entry", lambda ls: next(
            (m for m in ls if m["kind"] == "menu" and m["y"] > main["y"] + main["h"] - 2 and
             m["text"].replace("&", "").startswith("Contest Evaluation")), None)))
        run.wait_window("CONTESTEVAL")
        retype(self, run, "CONTESTPATHSLE", contest)
        self.display.key("Tab")
        run.wait_focus("CONTESTCALLSIGNSLE")
        run.click_on(run.wait_window(name="FDBANDALLRB"))
        run.wait_for("the all-band log chosen", lambda ls: (
            b := run.window(name="FDEVALLISTRB", lines=ls)) and b["enabled"] and b["checked"])
        run.click_on(run.wait_window(name="FDCONTESTSTARTPB"))
        box = run.wait_dialog("created.")
        self.assertEqual("VELMAR Contest", box["title"])
        close_box(run, box)
        written = find_file(os.path.join(self.folder, "contest"), "fdlogall.txt")
        self.assertTrue(written, "contest/fdlogall.txt was not written")
        with open(written, encoding="cp1252", newline="") as f:
            text = f.read()
        evaluation = text[text.index("IARU-REGION-1-FIELDDAY Evaluation"):].split("\r\n")
        self.assertEqual(["160m        0        0        0", " 80m        0        0        0",
                          " 40m        1        2        1", " 20m        3        9        2",
                          " 15m        0        0        0", " 10m        0        0        0",
                          "-" * 33, "Total:      4       11        3",
                          "Total Points:       33"], evaluation[4:13])
        self.assertNotIn("DL3ABC", text)
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the evaluation window", lambda ls: run.window("CONTESTEVAL", lines=ls))
        self.exit_program(run)


class DigPartyScores(EntryCase):
    def score_window_opened(self, contest, item, window):
        """The program restarted in contest mode with automatic calculation for `contest`, the
        score window opened from its menu item."""
        run = self.started()
        self.exit_program(run)
        add_config_section(self.folder, "velmar_contest",
                           {"contestmode": "YES", "contestAutoCalc": "YES",
                            "contestpunkte": contest})
        run = self.started()
        run.click_on(run.wait_menu("Contest Evaluation"))
        run.click_on(run.wait_menu(item))
        run.wait_window(window)
        return run

    def saved_with_dig_number(self, run, freq, dig):
        self.open_entry_by_keyboard(run)
        self.type_qso(run, "DL1ABC", freq, "SSB", "59", "57", "Hans")
        self.click_field(run, "QSO_DIG_VAR")
        self.display.type(dig)
        self.display.key("F4")
        self.saved(run)

    def refreshed_then_closed(self, run, window, name, shown):
        """The entry window closed first (it was opened over the score window); Refresh counts
        the same; the score window, a child of the shell, then closes by Ctrl+F4."""
        self.display.key("ctrl+F4")
        run.wait_gone("the QSO entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        run.click_on(run.wait_window(name="DIGREFRESH"))
        run.wait_focus("DIGREFRESH")
        self.assertEqual(shown, field(run, name))
        self.display.key("ctrl+F4")
        run.wait_gone(window, lambda ls: run.window(window, lines=ls))

    def item_enabled_again_then_exit(self, run, item):
        run.click_on(run.wait_menu("Contest Evaluation"))
        found = run.wait_menu(item)
        self.assertTrue(found["enabled"], found)
        self.display.key("Escape")
        self.display.key("Escape")
        self.exit_program(run)

    def test_the_short_wave_window_scores_a_saved_qso(self):
        run = self.score_window_opened("DIGSW", "DIG QSO Party SW", "DIGEVAL")
        self.assertEqual("0", field(run, "FDDTOTAL"))
        self.saved_with_dig_number(run, "14,195", "1234")
        # A DIG member on 20 m: 10 points, one entity and one DIG number, so 10 x (1 + 1).
        run.wait_for("the DIG window counting the QSO",
                     lambda ls: field(run, "FDP20", ls) == "10" and
                     field(run, "DIGTOTAL", ls) == "1" and field(run, "FDDTOTAL", ls) == "20")
        self.assertEqual("1234", log_records(self.folder)[0]["DIG"].strip())
        self.refreshed_then_closed(run, "DIGEVAL", "FDDTOTAL", "20")
        self.item_enabled_again_then_exit(run, "DIG QSO Party SW")

    def test_the_vhf_window_counts_a_saved_2m_qso_without_a_square(self):
        run = self.score_window_opened("DIGVHF", "DIG QSP Party VHF", "DIGEVALVHF")
        self.assertEqual("0", field(run, "SUMQ2"))
        self.saved_with_dig_number(run, "144,300", "4711")
        # No locator: a QSO and a DIG number on 2 m, but no square.
        run.wait_for("the DIG VHF window counting the QSO",
                     lambda ls: field(run, "SUMQ2", ls) == "1" and
                     field(run, "SUMDIG2", ls) == "1" and field(run, "SUMSQR2", ls) == "0")
        self.assertEqual("0", field(run, "SUMQ70"))
        self.refreshed_then_closed(run, "DIGEVALVHF", "SUMQ2", "1")
        self.item_enabled_again_then_exit(run, "DIG QSP Party VHF")


class QsoCharts(EntryCase):
    def test_band_chart_of_a_logged_qso_then_closing_erases_the_index(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.type_qso(run, "DL1ABC", "14,195", "SSB", "59", "57", "Hans")
        self.display.key("F4")
        self.saved(run)

        run.click_on(run.wait_menu("Report"))
        run.click_on(run.wait_menu("Graphic QSO statistics"))
        run.wait_window("VELGRAPHSEL")
        run.click_on(run.wait_window(name="BANDSTATRB"))
        run.click_on(run.wait_window(name="GRAPHSELSTARTPB"))
        chart = run.wait_window("GRAPHWINDOW")
        self.assertTrue(chart["text"].startswith("QSOs per band from "), chart["text"])
        self.assertTrue(find_file(self.folder, "$QSOSTAT.CDX"), "the date index was not built")
        start = run.window(name="GRAPHSELSTARTPB")
        self.assertFalse(start["enabled"])

        # Closing the chart (Ctrl+F4, as for every document) gives Start back; closing the
        # selection window erases the index.
        self.display.key("ctrl+F4")
        run.wait_gone("the chart", lambda ls: run.window("GRAPHWINDOW", lines=ls))
        run.wait_for("Start enabled again",
                     lambda ls: (w := run.window(name="GRAPHSELSTARTPB", lines=ls)) and w["enabled"])
        run.click_on(run.wait_window(name="GRAPHSELMODESLE"))
        run.wait_focus("GRAPHSELMODESLE")
        self.display.key("ctrl+F4")
        run.wait_gone("the selection window", lambda ls: run.window("VELGRAPHSEL", lines=ls))
        self.assertIsNone(find_file(self.folder, "$QSOSTAT.CDX"))
        run.click_on(run.wait_menu("Report"))
        self.assertTrue(run.wait_menu("Graphic QSO statistics")["enabled"])
        self.display.key("Escape", "Escape")
        self.exit_program(run)


class EuropeLocatorMap(ProgramCase):
    def test_the_locator_map_drawn_by_our_map_program_then_the_menu_item_comes_back(self):
        run = self.started()
        run.click_on(run.wait_menu("Report"))
        run.click_on(run.wait_menu("Europe locator"))
        run.wait_window("EUROPASTATSELECT")
        run.click_on(run.wait_menu("Report"))
        self.assertFalse(run.wait_menu("Europe locator")["enabled"])
        self.display.key("Escape", "Escape")
        run.click_on(run.wait_window(name="ELBANDLB"))
        run.click_on(run.wait_window(name="ELMODELB"))
        run.wait_for("Start enabled",
                     lambda ls: (w := run.window(name="ELSTARTPB", lines=ls)) and w["enabled"])
        run.click_on(run.window(name="ELSTARTPB"))
        run.wait_window("VELMAPWINDOW")
        self.display.close_window("VelMap")
        run.wait_gone("the map", lambda ls: run.window("VELMAPWINDOW", lines=ls))
        self.display.close_window("Europe statistics")
        run.wait_gone("the dialog", lambda ls: run.window("EUROPASTATSELECT", lines=ls))
        run.click_on(run.wait_menu("Report"))
        self.assertTrue(run.wait_menu("Europe locator")["enabled"])
        self.display.key("Escape", "Escape")
        self.exit_program(run)


class EntryMapBeamLine(EntryCase):
    def test_the_dxcc_button_of_the_maps_page_opens_the_search_map_dialog(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.display.key("alt+2")
        run.click_on(run.wait_window(name="QSOVELMAPMAPSPB"))
        run.wait_window("EUROPASTATSEARCH")
        self.assertFalse(run.window(name="EL_LINECB")["enabled"])
        run.click_on(run.window(name="ELSTARTPB"))
        run.wait_window("VELMAPWINDOW")
        self.display.close_window("VelMap")
        run.wait_gone("the map", lambda ls: run.window("VELMAPWINDOW", lines=ls))
        self.display.close_window("Europe statistics")
        run.wait_gone("the dialog", lambda ls: run.window("EUROPASTATSEARCH", lines=ls))
        self.exit_program(run)


def table_fields(folder, name):
    path = find_file(folder, name)
    assert path, f"the table {name} is missing"
    table = dbfread.DBF(path, encoding="cp1252", ignore_missing_memofile=True)
    return [(f.name, f.type, f.length) for f in table.fields], [dict(r) for r in table]


def write_dbf(path, fields, rows):
    """A dBase III table of character fields (name, width) holding `rows`, as a club hands it out."""
    import struct
    header_length = 32 + 32 * len(fields) + 1
    record_length = 1 + sum(width for _, width in fields)
    today = datetime.date.today()
    out = struct.pack("<BBBBIHH20x", 3, today.year - 1900, today.month, today.day, len(rows),
                      header_length, record_length)
    for name, width in fields:
        out += struct.pack("<11sc4xBB14x", name.encode("ascii"), b"C", width, 0)
    out += b"\r"
    for row in rows:
        out += b" " + b"".join(value.encode("cp1252").ljust(width)[:width]
                               for value, (_, width) in zip(row, fields))
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(out)


class StationEditor(ProgramCase):
    def test_a_fresh_folder_has_the_tables_and_a_station_typed_in_the_editor_is_stored(self):
        run = self.started()
        common = [("LOW_QRG", "C", 5), ("HIGH_QRG", "C", 5), ("POWER", "C", 4), ("ALL_CFG", "C", 1)]
        expected = {
            "station.dbf": [("ID", "C", 4), ("STATION", "C", 40), ("ANTENNE", "C", 40)] + common +
                           [("HOME_QTH", "C", 2)],
            "TX.DBF": [("ID", "C", 4), ("STATION", "C", 40)] + common + [("HOME_QTH", "C", 50)],
            "ANT.DBF": [("ID", "C", 4), ("ANTENNE", "C", 40)] + common + [("HOME_QTH", "C", 50)],
        }
        for name, fields in expected.items():
            with self.subTest(table=name):
                self.assertEqual(fields, table_fields(self.folder, name)[0])
                self.assertTrue(find_file(self.folder, os.path.splitext(name)[0] + ".cdx"))

        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("RIG Files"))
        run.click_on(run.wait_menu("Station"))
        run.wait_window("STATIONUPDATE")
        run.click_on(run.wait_window(name="PUSH_NEW"))
        box = run.wait_dialog("Add a new record?")
        run.click_on(run.wait_for("its Yes button", lambda ls: run.button(box, "Yes", ls)))
        run.wait_focus("ID")
        self.display.type("hf1")
        self.display.key("Tab")
        run.wait_focus("STATION")
        self.display.type("IC-7300")
        self.display.key("Tab")
        run.wait_focus("ANTENNE")
        self.display.type("Yagi")
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the editor", lambda ls: run.window("STATIONUPDATE", lines=ls))

        rows = table_fields(self.folder, "station.dbf")[1]
        self.assertEqual([("HF1", "IC-7300", "Yagi")],
                         [(r["ID"].strip(), r["STATION"].strip(), r["ANTENNE"].strip())
                          for r in rows])
        self.exit_program(run)


def write_log_copy(source, target, qsos):
    """A table of `source`'s layout holding `qsos` (dicts of field values, text only)."""
    with open(source, "rb") as f:
        data = f.read()
    header_len = int.from_bytes(data[8:10], "little")
    record_len = int.from_bytes(data[10:12], "little")
    fields, offset, pos = {}, 1, 32
    while data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0")[0].decode()
        fields[name] = (offset, data[pos + 16])
        offset += data[pos + 16]
        pos += 32
    header = bytearray(data[:header_len])
    header[4:8] = len(qsos).to_bytes(4, "little")
    records = []  # joined once: a log of many thousand QSOs is written in a moment
    for qso in qsos:
        record = bytearray(b" " * record_len)
        for name, value in qso.items():
            at, width = fields[name]
            record[at:at + width] = value.encode("cp1252").ljust(width)[:width]
        records.append(bytes(record))
    with open(target, "wb") as f:
        f.write(bytes(header) + b"".join(records) + b"\x1a")


def start_merge(case, run, source, new_only=False):
    """Main > Merge logfile: `source` (a table's path without .DBF) typed in and the run started;
    with `new_only` only the QSOs the log does not hold."""
    run.click_on(run.wait_menu("Main"))
    run.click_on(run.wait_menu("Merge logfile"))
    run.wait_window("LOG_VEREIN")
    if new_only:
        run.click_on(run.wait_window(name="LOGVEREINNEWRB"))
    run.click_on(run.wait_window(name="LOG_VEREIN_SOURCEFN"))
    run.wait_focus("LOG_VEREIN_SOURCEFN")
    case.display.type(source)
    run.click_on(run.wait_window(name="LOG_VEREIN_START"))


def merge_qsos(case, run, qsos):
    """Appends `qsos` to the log through the menu's merge dialog."""
    source = os.path.join(case.folder, "OTHER.DBF")
    write_log_copy(find_file(case.folder, "VELMARW.DBF"), source, qsos)
    start_merge(case, run, os.path.join(case.folder, "OTHER"))
    box = run.wait_dialog(f"{len(qsos)} QSOs appended")
    run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
    run.wait_gone("the merge dialog", lambda ls: run.window("LOG_VEREIN", lines=ls))


class MergeLog(ProgramCase):
    def test_a_log_merged_from_the_menu_gets_its_qsos_numbered(self):
        run = self.started()
        merge_qsos(self, run, [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00"},
                               {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30"}])
        rows = log_records(self.folder)
        n = len(rows)
        self.assertEqual([("DL1ABC", n - 1), ("K1ZZ", n)],
                         [(r["CALLSIGN"].strip(), r["QSONBR"]) for r in rows[-2:]])
        self.exit_program(run)


class SearchEdit(ProgramCase):
    def test_a_result_marked_and_deleted_in_the_editor_reaches_the_log(self):
        run = self.started()
        merge_qsos(self, run, [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00"},
                               {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30"},
                               {"CALLSIGN": "DL2XYZ", "DATUM": "20240317", "AZEIT": "09:45"}])
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Search"))
        run.wait_window("LOGSEARCH")
        run.click_on(run.wait_window(name="LS_CALL_VAR"))
        run.wait_focus("LS_CALL_VAR")
        self.display.type("DL*")
        run.click_on(run.wait_window(name="LS_START"))
        editor = run.wait_window("SEARCHEDIT")
        self.assertRegex(editor["text"], r"Record: 1 of 2$")
        # The search window keeps the focus and stands in front; the editor's lower edge shows
        # below it. A click there brings the editor forward, one on its first row picks the QSO
        # that F10 marks.
        self.display.click(editor["x"] + 3, editor["y"] + editor["h"] - 3)
        grid = run.wait_window(name="SEARCHEDITBROWSER")
        self.display.click(grid["x"] + grid["w"] // 2, grid["y"] + 28)
        run.wait_focus("SEARCHEDITBROWSER")
        self.display.key("F10")
        run.wait_for("DL1ABC marked in the log",
                     lambda ls: any(r["CALLSIGN"].strip() == "DL1ABC" and r["SQSL"] == "M"
                                    for r in log_records(self.folder)))
        self.display.key("F12")
        run.wait_window("SEARCHEDIT", text="Record: 2 of 2")
        run.click_on(run.wait_window(name="PUSH_DELETE"))
        box = run.wait_dialog("Deleted")
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        calls = [r["CALLSIGN"].strip() for r in log_records(self.folder)]
        self.assertIn("K1ZZ", calls)
        self.assertNotIn("DL2XYZ", calls)  # the deleted record is no longer read
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("SEARCHEDIT", lines=ls))
        start = run.wait_window(name="LS_START")
        self.assertTrue(start.get("enabled", True))
        self.assertRegex(window_placement(self.folder, "SearchEdit") or "",
                         r"^-?\d+,-?\d+,\d+,\d+,[01]$")
        run.assert_running()


class LogEditSearchBox(ProgramCase):
    def test_a_click_into_the_search_box_keeps_the_callsign_typed_there(self):
        run = self.started()
        merge_qsos(self, run, [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00"},
                               {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30"},
                               {"CALLSIGN": "DL2XYZ", "DATUM": "20240317", "AZEIT": "09:45"}])
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit"))
        run.wait_window("LOGEDIT")
        grid = run.wait_window(name="LOGFILEBROWSER")
        # The callsign order (a double click on the caption of the second column, after the
        # prefix) brings the toolbar's search box.
        double_click(self.display, grid["x"] + 75, grid["y"] + 9)
        run.click_on(run.wait_usable("SLESUCHE"))
        run.wait_focus("SLESUCHE")
        # Each key seeks and repaints the grid beside the box: the keys stay in the box.
        self.display.type("dl2")
        run.wait_for("the search box holding DL2",
                     lambda ls: (f := run.window(name="SLESUCHE", lines=ls)) and
                     "DL2" in f.get("shown", ""))
        run.wait_focus("SLESUCHE")
        self.display.key("Return")
        run.wait_focus("LOGFILEBROWSER")
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("LOGEDIT", lines=ls))
        run.assert_running()


class MenuBackup(ProgramCase):
    def test_the_log_saved_from_the_menu_to_a_new_folder(self):
        run = self.started()
        target = os.path.join(self.folder, "save", "today")
        run_media_dialog(self, run, "Save log data", "LOGBACKUP", "LOGBKLWSLE", target, "LOGBK",
                         "Backup finished.")
        log = find_file(self.folder, "VELMARW.DBF")
        with open(log, "rb") as f:
            data = f.read()
        with open(os.path.join(target, "VELMARW.001"), "rb") as f:
            self.assertEqual(data, f.read())
        with open(os.path.join(target, "velsave.txt"), "rb") as f:
            marker = f.read()
        self.assertEqual(256, len(marker))
        self.assertEqual(str(len(data)).rjust(10).encode(), marker[246:])
        self.display.close_window("Backup")
        run.wait_gone("the backup dialog", lambda ls: run.window("LOGBACKUP", lines=ls))
        self.exit_program(run)


class RefreshLog(ProgramCase):
    def test_a_log_refreshed_from_the_menu_gets_its_end_time_reports_and_upper_case(self):
        run = self.started()
        source = os.path.join(self.folder, "OTHER.DBF")
        write_log_copy(find_file(self.folder, "VELMARW.DBF"), source,
                       [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "14:05",
                         "ERPT": " 59", "LOCATOR": "jo31ab", "DIG": "123"},
                        {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30",
                         "EZEIT": "08:40", "OP_NAME": "john"}])
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Refresh Logfile"))
        run.wait_window("REFRESHLOGFILE")
        run.click_on(run.wait_window(name="LOGFILESLE"))
        run.wait_focus("LOGFILESLE")
        self.display.key("ctrl+a")
        self.display.type(os.path.join(self.folder, "OTHER"))
        run.click_on(run.wait_window(name="QSODATAUPPERCB"))
        run.click_on(run.wait_window(name="STARTPB"))
        box = run.wait_dialog("Refreshing the log file is complete.")
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        run.wait_gone("the summary", lambda ls: run.dialog("Refreshing", ls))
        self.assertEqual(os.path.join(self.folder, "OTHER.dbf"), field(run, "LOGFILESLE"))
        rows = [dict(r) for r in dbfread.DBF(source, encoding="cp1252",
                                             ignore_missing_memofile=True)]
        self.assertEqual([("14:05", "59", "JO31AB", "   123"), ("08:40", "", "", "")],
                         [(r["EZEIT"], r["ERPT"].strip(), r["LOCATOR"].strip(), r["DIG"])
                          for r in rows])
        # The field list's entries were not selected: the name keeps its case.
        self.assertEqual("john", rows[1]["OP_NAME"].strip())
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the refresh window", lambda ls: run.window("REFRESHLOGFILE", lines=ls))
        self.exit_program(run)


def write_table(path, fields, rows):
    """A dBase table of character `fields` ((name, width) pairs) holding `rows` (dicts)."""
    header_len = 32 + 32 * len(fields) + 1
    record_len = 1 + sum(width for _, width in fields)
    today = datetime.date.today()
    header = bytearray(32)
    header[0] = 0x03
    header[1:4] = bytes([today.year - 1900, today.month, today.day])
    header[4:8] = len(rows).to_bytes(4, "little")
    header[8:10] = header_len.to_bytes(2, "little")
    header[10:12] = record_len.to_bytes(2, "little")
    for name, width in fields:
        descriptor = bytearray(32)
        descriptor[0:len(name)] = name.encode()
        descriptor[11] = ord("C")
        descriptor[16] = width
        header += descriptor
    header += b"\x0d"
    records = b""
    for row in rows:
        record = b" "
        for name, width in fields:
            record += row.get(name, "").encode("cp1252").ljust(width)[:width]
        records += record
    with open(path, "wb") as f:
        f.write(bytes(header) + records + b"\x1a")


class RefreshLookUps(ProgramCase):
    def test_manager_district_dig_and_member_list_steps_write_the_log(self):
        # A member list registered before the start, as the registry window leaves it.
        os.makedirs(os.path.join(self.folder, "MemberFiles"), exist_ok=True)
        write_table(os.path.join(self.folder, "MemberFiles", "CLUB.DBF"),
                    [("CALL", 10), ("NR", 6), ("NAME", 15), ("DOK", 12), ("BEMERKUNG", 20)],
                    [{"CALL": "DL1ABC", "NR": "123", "NAME": "Hans"}])
        write_table(os.path.join(self.folder, "MEMBRDAT.DBF"),
                    [("FILE_NAME", 20), ("SEARCH_MEM", 1), ("MEMBERTEXT", 10), ("TO_FIELD", 1),
                     ("COPY_NAME", 1), ("COPY_DOK", 1), ("COPY_REM", 1), ("COPY_NBR", 1),
                     ("TONE", 1)],
                    [{"FILE_NAME": "CLUB.DBF", "SEARCH_MEM": "J", "MEMBERTEXT": "ABC",
                      "TO_FIELD": "1", "COPY_NAME": "X", "COPY_NBR": "X"}])
        run = self.started()
        source = os.path.join(self.folder, "OTHER.DBF")
        write_log_copy(find_file(self.folder, "VELMARW.DBF"), source,
                       [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "14:05",
                         "BEM": "Tnx MGR.W1ABC, 73", "DOK": "ZZ9", "DISTRICT": "OLD"},
                        {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30",
                         "BEM": "mgr:abc1/p"}])
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Refresh Logfile"))
        run.wait_window("REFRESHLOGFILE")
        run.click_on(run.wait_window(name="LOGFILESLE"))
        run.wait_focus("LOGFILESLE")
        self.display.key("ctrl+a")
        self.display.type(os.path.join(self.folder, "OTHER"))
        for box in ("QSLMGRCB", "DISCB", "DIGCB", "INCMGDCB"):
            run.click_on(run.wait_window(name=box))
        run.click_on(run.wait_window(name="STARTPB"))
        box = run.wait_dialog("Refreshing the log file is complete.")
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        run.wait_gone("the summary", lambda ls: run.dialog("Refreshing", ls))
        rows = [dict(r) for r in dbfread.DBF(source, encoding="cp1252",
                                             ignore_missing_memofile=True)]
        self.assertEqual([("W1ABC", "OLD", "Tnx MGR.W1ABC, 73,ABC:123", "Hans"),
                          ("ABC1", "", "mgr:abc1/p", "")],
                         [(r["QSLMGR"].strip(), r["DISTRICT"].strip(), r["BEM"].strip(),
                           r["OP_NAME"].strip()) for r in rows])
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the refresh window", lambda ls: run.window("REFRESHLOGFILE", lines=ls))
        self.exit_program(run)


class CountryEditor(ProgramCase):
    def test_a_country_added_in_the_editor_is_stored_in_order(self):
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit logfile"))
        run.click_on(run.wait_menu("Edit Prefix"))
        run.wait_window("PREFIXUPDATE")
        self.display.key("alt+n")
        box = run.wait_dialog("Prefix file")
        self.assertIn("Add a new record?", box["text"])
        run.click_on(run.wait_for("its Yes button", lambda ls: run.button(box, "Yes", ls)))
        run.wait_focus("REF_LA")
        self.display.type("zz9")
        self.display.key("Tab")
        run.wait_focus("WAE")
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the editor", lambda ls: run.window("PREFIXUPDATE", lines=ls))

        rows = table_fields(self.folder, "lan.dbf")[1]
        refs = [r["REF_LA"].strip() for r in rows]
        self.assertIn("ZZ9", refs)
        # Closing rebuilt the table: ascending references, within one the coded records first.
        keys = [(r["REF_LA"], r["WPR"].strip() == "", r["WPR"]) for r in rows]
        self.assertEqual(sorted(keys), keys)
        self.assertIsNone(find_file(self.folder, "__la.dbf"))
        self.exit_program(run)


class SpecialCallsigns(ProgramCase):
    def open_editor(self, run):
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit logfile"))
        run.click_on(run.wait_menu("Special Callsigns"))
        run.wait_window("SPECIALCALLSIGN")

    def test_a_new_entry_left_blank_is_dropped_at_the_close_and_the_others_kept(self):
        run = self.started()
        before = [r["CALLSIGN"] for r in table_fields(self.folder, "LAS.DBF")[1]]
        self.open_editor(run)
        self.display.key("alt+n")
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("SPECIALCALLSIGN", lines=ls))

        after = [r["CALLSIGN"] for r in table_fields(self.folder, "LAS.DBF")[1]]
        self.assertEqual(sorted(after), sorted(before))
        self.assertIsNotNone(find_file(self.folder, "LAS.CDX"))
        self.exit_program(run)

    def test_a_callsign_and_prefix_typed_into_the_grid_are_stored_in_upper_case(self):
        run = self.started()
        self.open_editor(run)
        self.display.key("alt+n")
        run.wait_focus("SPECIALCALLBROWSER")
        self.display.key("Return")  # edits the callsign cell
        self.display.type("dl0xyz")
        self.display.key("Return")
        self.display.key("Right")
        self.display.key("Return")  # and the prefix's
        self.display.type("k")
        self.display.key("ctrl+F4")  # with the prefix's cell still open
        run.wait_gone("the editor", lambda ls: run.window("SPECIALCALLSIGN", lines=ls))

        rows = table_fields(self.folder, "LAS.DBF")[1]
        self.assertIn(("DL0XYZ", "K"), [(r["CALLSIGN"].strip(), r["DXCC"].strip()) for r in rows])
        self.exit_program(run)


class MemberLists(ProgramCase):
    def test_a_list_registered_in_the_registry_gets_its_index_when_the_registry_closes(self):
        run = self.started()
        members = os.path.join(self.folder, "MemberFiles")
        os.makedirs(members, exist_ok=True)
        write_dbf(os.path.join(members, "CLUB.DBF"),
                  [("NR", 6), ("CALL", 10), ("NAME", 15), ("DOK", 8), ("BEMERKUNG", 20)],
                  [("123", "DL1ABC", "Hans", "A01", "")])
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("Member file"))
        run.wait_window("MGDUPDATE")
        self.display.key("alt+n")
        box = run.wait_dialog("Add a new record?")
        run.click_on(run.wait_for("its Yes button", lambda ls: run.button(box, "Yes", ls)))
        run.wait_gone("the question", lambda ls: run.dialog("Add a new record?", ls))
        run.wait_focus("MGDUPDATEBROWSER")
        self.display.key("Return")  # edits the file name cell
        self.display.type("club")
        self.display.key("Return")
        self.display.key("Right")
        self.display.key("Return")  # and the search flag's
        self.display.type("x")
        self.display.key("Return")
        self.assertIsNone(find_file(members, "CLUB.CDX"))
        self.display.key("ctrl+F4")
        run.wait_gone("the registry", lambda ls: run.window("MGDUPDATE", lines=ls))

        rows = table_fields(self.folder, "MEMBRDAT.DBF")[1]
        self.assertEqual([(r["FILE_NAME"].strip(), r["SEARCH_MEM"]) for r in rows],
                         [("CLUB", "X")])
        self.assertIsNotNone(find_file(members, "CLUB.CDX"))
        self.exit_program(run)


class ShellPlacement(ProgramCase):
    def test_three_starts_and_stops_keep_the_shell_where_it_was(self):
        placements = []
        for _ in range(3):
            run = self.started()
            shell = run.wait_window("WINSHELL")
            self.exit_program(run)
            placements.append((shell_placement(self.folder), shell["x"], shell["y"],
                               shell["w"], shell["h"]))
        self.assertEqual(placements[0], placements[1])
        self.assertEqual(placements[1], placements[2])


def window_placement(folder, key):
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, encoding="cp1252") as f:
        for line in f:
            if line.lower().startswith(key.lower() + "="):
                return line.split("=", 1)[1].strip()
    return None


class CallbookWindow(ProgramCase):
    def test_opened_from_the_log_editor_once_and_its_placement_kept_at_close(self):
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit"))
        run.wait_window("LOGEDIT")
        run.click_on(run.wait_menu("Callbook CD"))
        run.click_on(run.wait_menu("Show callbook CD data"))
        callbook = run.wait_window("CALLBOOKCD")
        self.assertEqual("Callbook CD Information", callbook["text"])
        # While it is open the editor offers no second one.
        run.click_on(run.wait_menu("Callbook CD"))
        shown = run.wait_menu("Show callbook CD data")
        self.assertFalse(shown.get("enabled", True))
        self.display.key("Escape")
        self.display.key("Escape")
        # Its frame lies in the shell's canvas: a click brings it to the front, Ctrl+F4 closes it.
        run.click_on(callbook)
        self.display.key("ctrl+F4")
        run.wait_gone("the callbook window", lambda ls: run.window("CALLBOOKCD", lines=ls))
        self.assertRegex(window_placement(self.folder, "CallbookCD") or "",
                         r"^-?\d+,-?\d+,\d+,\d+,0$")
        run.assert_running()


class BookIncomingQsl(EntryCase):
    def test_a_card_found_by_its_callsign_is_booked_received_and_sent(self):
        run = self.started()
        self.two_qsos_in_the_incoming_window(run)
        window = run.wait_window("QSL_EINGANG")
        self.assertIn("Marked QSOs: 0", window["text"])
        # The search box, by its key, follows the typed callsign.
        self.display.key("alt+s")
        run.wait_focus("SLESUCHE")
        self.display.type("k1")
        run.wait_for("the search box holding K1",
                     lambda ls: (f := run.window(name="SLESUCHE", lines=ls)) and
                     "K1" in f.get("shown", ""))
        self.display.key("Return")
        run.wait_focus("QSLEINGANGBROWSER")
        # Card received (F9), card sent (Alt+A); back on the QSO the radio groups show both.
        self.display.key("F9")
        self.display.key("alt+a")
        self.display.key("Up")
        run.wait_for("DL1ABC's states", lambda ls: (b := run.window(
            name="QSLINRECEIVEDRB", lines=ls)) and not b.get("checked"))
        self.display.key("Down")
        for button in ("QSLINRECEIVEDRB", "QSLOUTSENTRB"):
            run.wait_for(f"{button} chosen", lambda ls: (b := run.window(
                name=button, lines=ls)) and b.get("checked"))
        # A window of the shell closes by the close box of its title bar (Xvfb runs no window
        # manager; the shell draws the bar), right above the window's top right corner.
        child = run.window("QSL_EINGANG")
        self.display.click(child["x"] + child["w"] - 12, child["y"] - 11)
        run.wait_gone("the incoming-QSL window", lambda ls: run.window("QSL_EINGANG", lines=ls))
        self.exit_program(run)

        cards = {r["CALLSIGN"].strip(): (r["EQSL"].strip(), r["GQSL"].strip())
                 for r in log_records(self.folder)}
        self.assertEqual("R", cards["K1ABC"][0])
        self.assertEqual("S", cards["K1ABC"][1])
        self.assertNotIn("R", cards["DL1ABC"][0])
        self.assertNotIn("S", cards["DL1ABC"][1])


class ExportOutgoingQsls(EntryCase):
    def test_the_cards_to_send_are_exported_and_booked_as_sent(self):
        run = self.started()
        self.two_qsos_in_the_incoming_window(run)
        run.wait_window("QSL_EINGANG")
        run.wait_focus("QSLEINGANGBROWSER")
        # Both cards to send, one after the other in the grid.
        for step in ("", "Down"):
            if step:
                self.display.key(step)
            run.click_on(run.wait_window(name="QSLOUTSENDRB"))
            run.wait_for("the card to send", lambda ls: (b := run.window(
                name="QSLOUTSENDRB", lines=ls)) and b.get("checked"))
            run.click_on(run.wait_window(name="QSLEINGANGBROWSER"))
            run.wait_focus("QSLEINGANGBROWSER")
        run.click_on(run.wait_menu("Data export"))
        run.click_on(run.wait_menu("All outgoing QSLs"))
        run.wait_window("EDIT_MARK")
        run.click_on(run.wait_window(name="LE_MARK_DB_RB"))
        run.click_on(run.wait_window(name="LE_MARK_START_PB"))
        # The mark step follows: all cards went out.
        run.wait_window("QSL_MARKQSO")
        run.click_on(run.wait_window(name="OKPB"))
        run.wait_gone("the mark dialog", lambda ls: run.window("QSL_MARKQSO", lines=ls))
        child = run.window("QSL_EINGANG")
        self.display.click(child["x"] + child["w"] - 12, child["y"] - 11)
        run.wait_gone("the incoming-QSL window", lambda ls: run.window("QSL_EINGANG", lines=ls))
        self.exit_program(run)

        export = find_file(self.folder, "QSLDATA.DBF")
        self.assertTrue(export, "QSLDATA.DBF was not written")
        exported = [r["CALLSIGN"].strip() for r in dbfread.DBF(export, encoding="cp1252")]
        self.assertEqual(["DL1ABC", "K1ABC"], exported)
        cards = {r["CALLSIGN"].strip(): r["GQSL"].strip() for r in log_records(self.folder)}
        self.assertEqual({"DL1ABC": "S", "K1ABC": "S"}, cards)


def matrix_cells(cells):
    """A matrix grid's painted cells (column by column: the label column, then one column per
    band headed by its name) as {band heading: the column's letters, row by row}."""
    rows = next(i for i, c in enumerate(cells) if c.startswith(" ") and c.strip()[:1].isdigit())
    columns = {}
    for at in range(rows, len(cells), rows):
        columns[cells[at].strip()] = tuple(cells[at + 1:at + rows])
    return cells[1:rows], columns


class QslMatrixBands(EntryCase):
    def test_the_matrices_of_a_call_worked_on_three_bands_show_each_band(self):
        run = self.started()
        # DL1ABC on 20 m, on 40 m with a card received and on 6 m, which is no search band of
        # the fresh configuration; K1ZZ on 15 m is another entity.
        merge_qsos(self, run, [
            {"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00", "BAND": "20",
             "MODE": "SSB", "DXCC": "DL", "FREQ": "14.200"},
            {"CALLSIGN": "DL1ABC", "DATUM": "20240316", "AZEIT": "12:00", "BAND": "40",
             "MODE": "SSB", "DXCC": "DL", "EQSL": "R", "FREQ": "7.100"},
            {"CALLSIGN": "DL1ABC", "DATUM": "20240317", "AZEIT": "12:00", "BAND": "6",
             "MODE": "SSB", "DXCC": "DL", "FREQ": "50.150"},
            {"CALLSIGN": "K1ZZ", "DATUM": "20240318", "AZEIT": "12:00", "BAND": "15",
             "MODE": "SSB", "DXCC": "K", "FREQ": "21.200"}])
        self.open_entry_by_keyboard(run)
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        # The first page's matrix: a row for the entity and one for the call, the logged bands
        # among the columns.
        grid = run.wait_for("the matrix of page 1 with 6 m", lambda ls: (
            g := run.window(name="BBRWQSOIN", lines=ls)) and " 6M" in g.get("cells", []) and
            "W" in g["cells"] and g)
        labels, columns = matrix_cells(grid["cells"])
        self.assertEqual(["DXCC", "CALL"], labels)
        self.assertEqual({"80M": ("N", "N"), "40M": ("C", "C"), "20M": ("W", "W"),
                          "15M": ("N", "N"), "10M": ("N", "N"), "6M": ("W", "W")}, columns)

        # The QSL matrix window: the entity by mode and band; its button grey while it is open.
        run.click_on(run.wait_window(name="QSO_MATRIX_PB"))
        window = run.wait_window("QSLMATRIX")
        self.assertEqual("DXCC = DL", window["text"].strip())
        self.assertFalse(run.wait_window(name="QSO_MATRIX_PB")["enabled"])
        grid = run.wait_for("the QSL matrix filled", lambda ls: (
            g := run.window(name="BRWQSLMATRIX", lines=ls)) and "C" in g.get("cells", []) and g)
        modes, columns = matrix_cells(grid["cells"])
        self.assertEqual(["SSB", "CW", "FM"], [m.strip() for m in modes])
        self.assertEqual(("C", "N", "N"), columns["40M"])
        self.assertEqual(("W", "N", "N"), columns["20M"])
        self.assertEqual(("N", "N", "N"), columns["15M"])
        self.assertEqual(("W", "N", "N"), columns["6M"])  # a band with a QSO, not searched
        # The focus goes back to the entry window, which comes to the front: the matrix opens
        # where the entry window covers the least of it, so most of it shows.
        entry = run.wait_window("CALLINPUT")
        window = run.wait_window("QSLMATRIX")
        covered_w = min(window["x"] + window["w"], entry["x"] + entry["w"]) - max(window["x"], entry["x"])
        covered_h = min(window["y"] + window["h"], entry["y"] + entry["h"]) - max(window["y"], entry["y"])
        covered = max(0, covered_w) * max(0, covered_h)
        self.assertLess(covered, window["w"] * window["h"] / 2, (window, entry))
        run.wait_focus("QSO_DATUM_VAR")
        # Closing the entry window with the call typed asks first.
        self.display.key("ctrl+F4")
        box = run.wait_dialog("")
        run.click_on(run.wait_for("its Yes button", lambda ls: run.button(box, "Yes", ls)))
        run.wait_gone("the QSO entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        self.exit_program(run)


class QslStatistics(ProgramCase):
    def test_the_cards_of_the_log_counted_by_route_and_state(self):
        run = self.started()
        self.exit_program(run)
        # (outgoing, incoming, route) as the log stores them, both letters of each pair.
        cards = [("S", "R", "D"), ("J", "J", ""), ("A", "N", ""), ("Y", "E", "D"),
                 ("N", "Y", "D")]
        replace_log(self.folder, [
            {"CALLSIGN": f"DL{n}ABC", "DATUM": f"202403{10 + n}", "AZEIT": "12:00", "BAND": "20",
             "MODE": "SSB", "GQSL": out, "EQSL": inc, "QSLTYPE": route}
            for n, (out, inc, route) in enumerate(cards, 1)])
        run = self.started()
        run.click_on(run.wait_menu("QSL Management"))
        run.click_on(run.wait_menu("QSL Statistic"))
        run.wait_window("QSLSTATISTIK")
        self.assertEqual("11.03.2024", field(run, "QSLSTATISTIKDATUMVONTEXT"))
        self.assertEqual("15.03.2024", field(run, "QSLSTATISTIKDATUMBISTEXT"))
        run.click_on(run.wait_window(name="QSLSTATISTIKSTARTPB"))
        run.wait_for("the count", lambda ls: field(run, "QSLSTATISTIKALLQSOVAR", ls) == "5")
        shown = {name[len("QSLSTATISTIK"):]: field(run, name) for name in (
            "QSLSTATISTIKOUTQSLVAR", "QSLSTATISTIKINQSLVAR", "QSLSTATISTIKBACKQSLVAR",
            "QSLSTATISTIKOPENQSLVAR", "QSLSTATISTIKWAITQSLVAR", "QSLSTATISTIKOUTDIRECTQSLVAR",
            "QSLSTATISTIKINDIRECTQSLVAR", "QSLSTATISTIKOPENDIRECTQSLVAR",
            "QSLSTATISTIKWAITDIRECTQSLVAR", "QSLSTATISTIKOUTQSLPER", "QSLSTATISTIKINQSLPER",
            "QSLSTATISTIKBACKQSLPER")}
        self.assertEqual({"OUTQSLVAR": "2", "INQSLVAR": "2", "BACKQSLVAR": "1",
                          "OPENQSLVAR": "2", "WAITQSLVAR": "2", "OUTDIRECTQSLVAR": "(1)",
                          "INDIRECTQSLVAR": "(2)", "OPENDIRECTQSLVAR": "(1)",
                          "WAITDIRECTQSLVAR": "(1)", "OUTQSLPER": "40%", "INQSLPER": "40%",
                          "BACKQSLPER": "50%"}, shown)
        self.display.key("Escape")
        run.wait_gone("the statistics", lambda ls: run.window("QSLSTATISTIK", lines=ls))
        self.exit_program(run)


def set_keys(folder, section, keys):
    """Sets `keys` in `section` of the active configuration, the other lines kept."""
    cfg = find_file(os.path.join(folder, "VelCfg"), "standard.cfg")
    with open(cfg, encoding="cp1252") as f:
        lines = f.read().splitlines()
    out, inside, written = [], False, False
    names = {k.lower() for k in keys}
    for line in lines:
        if line.strip().startswith("["):
            if inside and not written:
                out += [f"{k}={v}" for k, v in keys.items()]
                written = True
            inside = line.strip().lower() == f"[{section.lower()}]"
        elif inside and line.split("=", 1)[0].strip().lower() in names:
            continue
        out.append(line)
    if not written:
        if not inside:
            out.append(f"[{section}]")
        out += [f"{k}={v}" for k, v in keys.items()]
    with open(cfg, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


def use_cluster(folder, cluster):
    """The packet settings as the dialog writes them for a telnet cluster at `cluster`."""
    set_keys(folder, "velmar_packet",
             {"PacketCom": "COM1", "PacketProgram": "4", "PacketSearchMsg": "XXXX",
              "PacketMaxDX": "50", "PacketPutDXCC": "4", "PacketTelnetHost": "127.0.0.1",
              "PacketTelnetPort": str(cluster.port), "PacketTelnetLogin": "dl9xyz"})
    set_keys(folder, "packet_search_bands", {"AllBands": "1"})


def open_spot_list(run, count):
    """Communication > Packet Radio Monitor, then its spot list once `count` spots came in;
    the list's grid."""
    run.click_on(run.wait_menu("Communication"))
    run.click_on(run.wait_menu("Packet Radio Monitor"))
    run.wait_window("PACKETDDE")
    run.wait_for(f"{count} spots in the monitor",
                 lambda ls: (w := run.window(name="DXDELV", lines=ls)) and
                 len(w.get("cells", [])) == count)
    run.click_on(run.wait_window(name="PR_NEWDXCC_PB"))
    run.wait_window("PKTNEWDXCC")
    return run.wait_for("the spots in the list",
                        lambda ls: (w := run.window(name="NEWDXCCLV", lines=ls)) and
                        w.get("cells") and w)


class SpotMonitor(ProgramCase):
    def test_the_monitor_opened_from_the_menu_logs_in_to_the_cluster_and_lists_its_spots(self):
        spot = "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z"
        cluster = StubCluster([spot, "WWV de W0MU <18Z> :   SFI=152, A=5, K=1"])
        self.addCleanup(cluster.stop)
        run = self.started()
        self.exit_program(run)
        use_cluster(self.folder, cluster)

        run = self.started()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Packet Radio Monitor"))
        run.wait_window("PACKETDDE")
        monitor = run.wait_for("both lines in the monitor",
                               lambda ls: (w := run.window(name="DXDELV", lines=ls)) and
                               len(w.get("cells", [])) == 2 and w)
        self.assertTrue(monitor["cells"][0].startswith("DX DE DL1ABC:"))
        self.assertIn("JA1XYZ", monitor["cells"][0])
        self.assertTrue(monitor["cells"][1].startswith("WWV DE W0MU"))
        self.assertEqual(cluster.login, "DL9XYZ")
        self.assertIn("Cluster connected", run.wait_window("PACKETDDE")["text"])

        # Ending the program closes the monitor, which keeps its lines for the next opening.
        self.exit_program(run)
        with open(find_file(self.folder, "$$DXSPOT.TXT"), encoding="cp1252", newline="") as f:
            self.assertEqual(f.read().count("\r\n"), 2)


class PacketTerminal(ProgramCase):
    def test_the_terminal_opened_from_the_menu_shows_the_tnc_and_sends_the_typed_line(self):
        import select
        import tty
        # The TNC: the master side of a pseudo-terminal whose slave the program opens.
        master, slave = os.openpty()
        tty.setraw(slave)
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        run = self.started()
        self.exit_program(run)
        set_keys(self.folder, "velmar_packet",
                 {"PacketCom": os.ttyname(slave), "PacketProgram": "1", "PacketSearchMsg": "XXXX",
                  "PacketDispReceive": "YES", "PacketMaxRX": "200", "PacketMaxDX": "50",
                  "PacketPutDXCC": "4"})
        set_keys(self.folder, "packet_search_bands", {"AllBands": "1"})

        run = self.started()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Packet Radio Monitor"))
        run.wait_window("PACKET")
        spot = "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z"
        os.write(master, ("Welcome to DB0XX\r\n" + spot + "\r\ncmd:").encode())
        run.wait_for("the TNC's lines in the receive pane",
                     lambda ls: (w := run.window(name="PACKETRECEIVEWIN", lines=ls)) and
                     "DB0XX" in w.get("text", "") and "JA1XYZ" in w.get("text", ""))
        run.wait_for("the spot in the spot pane",
                     lambda ls: (w := run.window(name="PACKETDXWIN", lines=ls)) and
                     "JA1XYZ" in w.get("text", ""))
        run.click_on(run.wait_window(name="PACKETINPUTWIN"))
        self.display.type("SH/DX")
        self.display.key("Return")
        sent = b""
        while not sent.endswith(b"\r") and select.select([master], [], [], 10)[0]:
            sent += os.read(master, 100)
        self.assertEqual(sent, b"SH/DX\r")

        self.exit_program(run)
        with open(find_file(self.folder, "$$DXSPOT.TXT"), encoding="cp1252", newline="") as f:
            self.assertIn("JA1XYZ", f.read())


class SpotList(ProgramCase):
    def test_the_spot_list_opened_from_the_monitor_shows_the_spot_and_keeps_its_columns(self):
        spot = "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z"
        cluster = StubCluster([spot])
        self.addCleanup(cluster.stop)
        run = self.started()
        self.exit_program(run)
        use_cluster(self.folder, cluster)

        run = self.started()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Packet Radio Monitor"))
        run.wait_window("PACKETDDE")
        run.wait_for("the spot in the monitor",
                     lambda ls: (w := run.window(name="DXDELV", lines=ls)) and
                     len(w.get("cells", [])) == 1)
        run.click_on(run.wait_window(name="PR_NEWDXCC_PB"))
        run.wait_window("PKTNEWDXCC")
        listed = run.wait_for("the spot in the list",
                              lambda ls: (w := run.window(name="NEWDXCCLV", lines=ls)) and
                              w.get("cells") and w)
        self.assertIn("JA1XYZ", str(listed["cells"]))

        # Closing the list (a child of the shell: Ctrl+F4) gives the monitor its button back and
        # stores the column widths.
        self.display.click(listed["x"] + 20, listed["y"] + 26)
        self.display.key("ctrl+F4")
        run.wait_gone("the spot list", lambda ls: run.window("PKTNEWDXCC", lines=ls))
        run.wait_for("D&X Spots enabled again",
                     lambda ls: (b := run.window(name="PR_NEWDXCC_PB", lines=ls)) and
                     b.get("enabled"))
        self.exit_program(run)
        self.assertEqual(config_section(self.folder, "velmar_prCluster").get("ClusterCols"),
                         "00100009000500050003000400170004002000070000")


class SpottedViews(ProgramCase):
    def test_the_spot_list_opens_the_entitys_matrix_and_the_worked_callsigns(self):
        spot = "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z"
        cluster = StubCluster([spot])
        self.addCleanup(cluster.stop)
        run = self.started()
        self.exit_program(run)
        use_cluster(self.folder, cluster)

        run = self.started()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Packet Radio Monitor"))
        run.wait_window("PACKETDDE")
        run.wait_for("the spot in the monitor",
                     lambda ls: (w := run.window(name="DXDELV", lines=ls)) and
                     len(w.get("cells", [])) == 1)
        run.click_on(run.wait_window(name="PR_NEWDXCC_PB"))
        listed = run.wait_for("the spot in the list",
                              lambda ls: (w := run.window(name="NEWDXCCLV", lines=ls)) and
                              w.get("cells") and w)
        # A click on the spot selects it and enables the list's buttons.
        self.display.click(listed["x"] + 20, listed["y"] + 26)

        def enabled(name, on=True):
            return run.wait_for(f"{name} enabled {on}",
                                lambda ls: (b := run.window(name=name, lines=ls)) and
                                bool(b.get("enabled")) == on and b)

        run.click_on(enabled("SHOWDXCCSTATUSPB"))
        matrix = run.wait_window("DXCCMATRIX")
        self.assertTrue(matrix["text"].startswith("DX Spot Status for DXCC = "))
        enabled("SHOWDXCCSTATUSPB", False)

        run.click_on(enabled("DXWORKEDCALLPB"))
        worked = run.wait_window("PKTWORKEDCALLUPDATE")
        self.assertEqual(worked["text"], "Packet Radio - Worked Callsigns: 0")
        enabled("DXWORKEDCALLPB", False)
        grid = run.wait_window(name="WKDCALLUPDATEBROWSER")
        self.display.click(grid["x"] + 20, grid["y"] + 40)
        self.display.key("ctrl+F4")
        run.wait_gone("the worked callsigns", lambda ls: run.window("PKTWORKEDCALLUPDATE", lines=ls))
        enabled("DXWORKEDCALLPB")

        # Closing the list (it keeps the focus it took back) closes the matrix too.
        self.display.click(listed["x"] + 20, listed["y"] + 26)
        self.display.key("ctrl+F4")
        run.wait_gone("the list and the matrix",
                      lambda ls: run.window("PKTNEWDXCC", lines=ls) or
                      run.window("DXCCMATRIX", lines=ls))

        self.exit_program(run)
        placements = config_section(self.folder, "WindowPos")
        self.assertIn("DxccMatrix", placements)
        self.assertIn("PacketWorkedCall", placements)
        self.assertEqual(config_section(self.folder, "velmar_packet").get("PacketPWCband"), "NO")


def open_award_start(case, run, item, window, check_grey=False):
    """Opens an award's start window through Report > Awards > `item`; with `check_grey`, checks
    that the menu command is grey while the window is open."""
    run.click_on(run.wait_menu("Report"))
    run.click_on(run.wait_menu("Awards"))
    run.click_on(run.wait_menu(item))
    run.wait_window(window)
    if check_grey:
        run.click_on(run.wait_menu("Report"))
        run.click_on(run.wait_menu("Awards"))
        case.assertFalse(run.wait_menu(item).get("enabled", True))
        case.display.key("Escape")
        case.display.key("Escape")


def pick_first_item(case, run, name):
    """Clicks the first item of the list `name` until the list has the focus: on a loaded
    machine a click can come before the new window takes clicks."""
    deadline = time.monotonic() + WAIT
    while True:
        lst = run.wait_window(name=name)
        case.display.click(lst["x"] + 20, lst["y"] + 8)
        try:
            run.wait_for(f"focus in {name}", lambda ls: (f := run.focused(ls)) and
                         f["name"] == name, timeout=min(2, max(0.1, deadline - time.monotonic())))
            return
        except AssertionError:
            if time.monotonic() > deadline:
                raise


def start_mixed_all_run(case, run):
    """Picks the first item of the DXCC start window's lists ("MixedAll", "Mixed"), starts the
    run and gives its result window."""
    for name in ("DIPLBANDLB", "DIPLMODELB"):
        pick_first_item(case, run, name)
    click_award_start(run)
    return run.wait_window("DXCCDIPLOM")


def click_award_start(run):
    """Clicks an award start window's Start once it is enabled."""
    start = run.wait_for("an enabled Start", lambda ls: (s := run.window(name="DIPLSTARTPB",
                                                                           lines=ls))
                         and s.get("enabled") and s)
    run.click_on(start)


class DxccAward(ProgramCase):
    def test_a_mixed_run_from_the_menu_shows_its_counts_is_saved_and_gives_start_back(self):
        run = self.started()
        # Four entities: Germany and Japan confirmed by a card received ("R" and "E"), the
        # United States worked, Australia with a card still awaited.
        merge_qsos(self, run, [
            {"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00", "BAND": "20",
             "MODE": "SSB", "DXCC": "DL", "EQSL": "R"},
            {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30", "BAND": "40",
             "MODE": "CW", "DXCC": "K"},
            {"CALLSIGN": "VK2ABC", "DATUM": "20240317", "AZEIT": "21:10", "BAND": "15",
             "MODE": "SSB", "DXCC": "VK", "EQSL": "J"},
            {"CALLSIGN": "JA1XYZ", "DATUM": "20240318", "AZEIT": "07:45", "BAND": "20",
             "MODE": "CW", "DXCC": "JA", "EQSL": "E"},
            {"CALLSIGN": "DL2XYZ", "DATUM": "20240319", "AZEIT": "18:00", "BAND": "40",
             "MODE": "SSB", "DXCC": "DL"}])
        # While the start window is open its menu command is grey.
        open_award_start(self, run, "DXCC award", "DXCCDIPLOMPRO", check_grey=True)
        start = run.wait_window(name="DIPLSTARTPB")
        self.assertFalse(start.get("enabled", True), start)
        result = start_mixed_all_run(self, run)
        self.assertIn("Mode: Mixed, Band: MixedAll", result["text"])
        count = field(run, "DIPLALLCOUNT")
        self.assertRegex(count, r"^[1-9]\d*$")
        self.assertEqual(("2", "2", str(int(count) - 4)),
                         (field(run, "DIPLCFMDACTCOUNT"), field(run, "DIPLWRKDACTCOUNT"),
                          field(run, "DIPLWRKDMISSEDCOUNT")))
        rows = {r["DXCC"].strip(): (r["CALL_"].strip(), r["DSTATUS"].strip())
                for r in table_fields(self.folder, "DXCC_DPL.DBF")[1]}
        self.assertEqual({"DL": ("DL1ABC", "confirmed"), "JA": ("JA1XYZ", "confirmed"),
                          "K": ("K1ZZ", "worked"), "VK": ("VK2ABC", "worked")},
                         {k: rows[k] for k in ("DL", "JA", "K", "VK")})
        # "Save Diplom" copies the result table, every field and record in order, under the
        # run's name.
        run.click_on(run.wait_menu("Save Diplom"))
        close_box(run, run.wait_dialog("The result has been saved"))
        saved = table_fields(self.folder, "DXCC__0M.DBF")
        self.assertTrue(saved[1])
        self.assertEqual(table_fields(self.folder, "DXCC_DPL.DBF"), saved)
        # "ADIF Export" writes the QSOs behind the rows; the closing message names the file.
        run.click_on(run.wait_menu("ADIF Export"))
        close_box(run, run.wait_dialog("has been created"))
        with open(os.path.join(self.folder, "DIPLADIF.ADI"), "rb") as adif:
            exported = adif.read()
        self.assertTrue(exported.startswith(b"DXCC Award ADIF Export File from "))
        exported_calls = re.findall(rb"<CALL:\d+>([A-Z0-9/]+)", exported, re.I)
        self.assertTrue({b"DL1ABC", b"K1ZZ", b"VK2ABC", b"JA1XYZ"} <= set(exported_calls),
                        exported_calls)
        # The result window, a child of the shell, closes by Ctrl+F4.
        self.display.key("ctrl+F4")
        run.wait_gone("the result window", lambda ls: run.window("DXCCDIPLOM", lines=ls))
        run.wait_for("Start enabled again",
                     lambda ls: (s := run.window(name="DIPLSTARTPB", lines=ls)) and s.get("enabled"))
        run.assert_running()


class DxccAwardChoiceAndPrint(ProgramCase):
    def test_a_row_changed_through_the_alternate_choice_is_printed_as_changed(self):
        run = self.started()
        # The United States worked twice: confirmed on 40 m, only worked on 20 m.
        merge_qsos(self, run, [
            {"CALLSIGN": "W1AW", "DATUM": "20240320", "AZEIT": "09:15", "BAND": "40",
             "MODE": "CW", "EQSL": "E", "DXCC": "K"},
            {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30", "BAND": "20",
             "MODE": "SSB", "DXCC": "K"}])
        open_award_start(self, run, "DXCC award", "DXCCDIPLOMPRO")
        start_mixed_all_run(self, run)
        confirmed = int(field(run, "DIPLCFMDACTCOUNT"))
        worked = int(field(run, "DIPLWRKDACTCOUNT"))
        row = next(r for r in table_fields(self.folder, "DXCC_DPL.DBF")[1]
                   if r["DXCC"].strip() == "K")
        self.assertEqual((row["CALL_"].strip(), row["DSTATUS"].strip()), ("W1AW", "confirmed"))
        # In status order the confirmed row comes first and is the current one.
        run.click_on(run.wait_menu("Edit"))
        run.click_on(run.wait_menu("Sort Status"))
        run.click_on(run.wait_menu("Edit"))
        run.click_on(run.wait_menu("Alternative Callsigns"))
        choice = run.wait_window("ALTERNATECALL")
        self.assertTrue(choice["text"].startswith("Alternative Calls for "), choice)
        accept = run.wait_window(name="ALTCALLOKPB")
        self.assertFalse(accept.get("enabled", True))
        # Band list order: 40 m, then 20 m; the second line is the QSO with K1ZZ.
        lst = run.wait_window(name="ALTCALLLISTBOX")
        self.display.click(lst["x"] + 30, lst["y"] + 6)
        self.display.key("Down")
        accept = run.wait_for("Accept enabled",
                              lambda ls: (b := run.window(name="ALTCALLOKPB", lines=ls))
                              and b.get("enabled") and b)
        run.click_on(accept)
        run.wait_gone("the choice", lambda ls: run.window("ALTERNATECALL", lines=ls))
        run.wait_for("the counters moved",
                     lambda ls: field(run, "DIPLCFMDACTCOUNT", ls) == str(confirmed - 1) and
                     field(run, "DIPLWRKDACTCOUNT", ls) == str(worked + 1))
        row = next(r for r in table_fields(self.folder, "DXCC_DPL.DBF")[1]
                   if r["DXCC"].strip() == "K")
        self.assertEqual((row["CALL_"].strip(), row["DSTATUS"].strip()), ("K1ZZ", "worked"))

        # Print the worked rows: the file dialog opens on the list forms with the DXCC pattern.
        run.click_on(run.wait_menu("Edit"))
        run.click_on(run.wait_menu("Print"))
        run.wait_window("SELQSOTOPRINT")
        run.click_on(run.wait_window(name="SELQSOWKDRB"))
        run.click_on(run.wait_window(name="SELQSOSTARTPB"))
        run.wait_dialog("Select report file")
        self.display.type("dxccAll.rpt")
        self.display.key("Return")
        preview = run.wait_window("RPPREVIEW")
        pdf = os.path.join(self.folder, "VELPRINT.pdf")
        if os.path.exists(pdf):
            os.remove(pdf)
        # The preview offers its menu on a right-click; its File popup prints (to the PDF
        # beside the log when there is no printer).
        self.display.click(preview["x"] + preview["w"] // 2, preview["y"] + preview["h"] // 2,
                           button=3)
        file_item = run.wait_menu("File")
        run.click_on(file_item)
        run.click_on(run.wait_for("its Print entry", lambda ls: next(
            (m for m in ls if m["kind"] == "menu" and m["text"].replace("&", "") == "Print" and
             m["x"] >= file_item["x"] + file_item["w"] - 5), None)))
        run.wait_for("the PDF", lambda ls: os.path.exists(pdf) and os.path.getsize(pdf) > 0)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        lines = [l.split() for l in text.splitlines() if l.split()]
        self.assertIn(["K", "United", "States", "K1ZZ"], [l[:4] for l in lines])
        self.assertNotIn("W1AW", text)
        self.assertNotIn("confirmed", text)
        self.display.close_window(preview["text"])
        run.wait_gone("the preview", lambda ls: run.window("RPPREVIEW", lines=ls))
        run.assert_running()


class CostlyLogForm(ProgramCase):
    def test_a_form_expression_over_its_budget_is_told_in_the_error_box_and_changes_nothing(self):
        run = self.started()
        merge_qsos(self, run, [
            {"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00", "BAND": "20",
             "MODE": "SSB", "DXCC": "DL"}])
        # The print's dates offer the log's span as the start found it.
        self.exit_program(run)
        run = self.started()
        # Each QSO's field builds and rewrites some megabytes of text: past what one evaluation
        # may spend.
        term = "LEN(STRTRAN(REPLICATE(TRIM(CALLSIGN),150000),'D','x'))"
        forms = find_file(self.folder, "LOG_FORM")
        with open(os.path.join(forms, "costly.rpt"), "w", encoding="ascii") as f:
            f.write('report title="Costly"\nsource name=Vel_Srch\nband detail height=5\n'
                    f'  field at=0,0 size=40,5 expr="{"+".join([term] * 40)}"\n')
        log = find_file(self.folder, "VELMARW.DBF")
        with open(log, "rb") as f:
            before = f.read()
        for form in ("costly.rpt", "logbook.rpt"):
            run.click_on(run.wait_menu("Report"))
            run.click_on(run.wait_menu("Log printout"))
            run.wait_window("LOGPRINTDATE")
            run.click_on(run.wait_usable("LD_START_PB"))
            run.wait_dialog("Open")
            self.display.type(form)
            self.display.key("Return")
            if form == "costly.rpt":
                box = run.wait_dialog("Expression too costly: evaluation stopped")
                self.assertEqual(box["title"], "Run-time error")
                close_box(run, box)
                # The error log in the program folder keeps it too.
                with open(os.path.join(self.folder, "ERROR.LOG"), encoding="cp1252") as f:
                    self.assertIn("Expression too costly: evaluation stopped", f.read())
        # The shipped form after it: the preview shows the QSO.
        run.wait_window("RPPREVIEW")
        with open(log, "rb") as f:
            self.assertEqual(f.read(), before)
        run.assert_running()


class DldAward(ProgramCase):
    def test_a_run_from_the_menu_opens_its_result_window_over_a_fresh_table(self):
        run = self.started()
        # While the start window is open its menu command is grey.
        open_award_start(self, run, "DLD evaluation", "DLDDIPLOMPRO", check_grey=True)
        # Start stays grey until each of the three lists had a choice.
        for name in ("DIPLBANDLB", "DIPLMODELB", "DIPLDXCCLB"):
            start = run.wait_window(name="DIPLSTARTPB")
            self.assertFalse(start.get("enabled", True), start)
            pick_first_item(self, run, name)
        click_award_start(run)
        # No DOK list ships: the fresh DOK table has no DOK of DL, so a list import is offered.
        box = run.wait_dialog("holds no DOK of DL")
        run.click_on(run.wait_for("its No button", lambda ls: run.button(box, "No", ls)))
        result = run.wait_window("DLDDIPLOM")
        self.assertIn("Mode: Mixed   , Band: 2190m, DXCC: DL", result["text"])
        # Declined: the fresh DOK table gives an empty result.
        self.assertEqual(field(run, "DIPLALLCOUNT"), "0")
        fields, rows = table_fields(self.folder, "DLD_DPL.DBF")
        self.assertEqual([f[0] for f in fields][0], "DOK")
        self.assertEqual(fields[-1][0], "DSTATUS")
        self.assertEqual(rows, [])
        # The result window, a child of the shell, closes by Ctrl+F4 and gives Start back.
        self.display.key("ctrl+F4")
        run.wait_gone("the result window", lambda ls: run.window("DLDDIPLOM", lines=ls))
        run.wait_for("Start enabled again",
                     lambda ls: (s := run.window(name="DIPLSTARTPB", lines=ls)) and s.get("enabled"))
        run.assert_running()


class DldAwardCounts(ProgramCase):
    def test_a_20m_run_over_a_dok_list_counts_confirmed_worked_and_missing_doks(self):
        run = self.started()
        self.exit_program(run)
        # Four DOKs of DL, as a DOK list import leaves the table; its index is built at the start.
        write_table(os.path.join(self.folder, "dok.dbf"),
                    [("DOK", 12), ("DOK_NAME", 50), ("DXCC", 5), ("DISTRICT", 3), ("FLAGS", 3)],
                    [{"DOK": dok, "DOK_NAME": name, "DXCC": "DL", "DISTRICT": dok[0]}
                     for dok, name in (("A01", "Aalen"), ("A02", "Bad Wildbad"),
                                       ("B01", "Bamberg"), ("C15", "Erding"))])
        if (index := find_file(self.folder, "dok.cdx")):
            os.remove(index)
        home = config_section(self.folder, "velmar_config_general")["ConfigurationNbr"]
        qso = {"DXCC": "DL", "MODE": "SSB", "QTHREF": home}
        replace_log(self.folder, [
            dict(qso, CALLSIGN="DL1ABC", DATUM="20240315", AZEIT="12:00", BAND="20", DOK="A01",
                 EQSL="R"),
            dict(qso, CALLSIGN="DL2ABC", DATUM="20240316", AZEIT="12:00", BAND="20", DOK="A02"),
            # Another band, and a QSO with a prefix part: neither counts on 20 m.
            dict(qso, CALLSIGN="DL3ABC", DATUM="20240317", AZEIT="12:00", BAND="40", DOK="B01",
                 EQSL="R"),
            dict(qso, CALLSIGN="DL4ABC", DATUM="20240318", AZEIT="12:00", BAND="20", DOK="C15",
                 PREFIX="OE")])
        run = self.started()
        open_award_start(self, run, "DLD evaluation", "DLDDIPLOMPRO")
        # 20 m is the eighth band of the list.
        pick_first_item(self, run, "DIPLBANDLB")
        self.display.key(*["Down"] * 7)
        for name in ("DIPLMODELB", "DIPLDXCCLB"):
            pick_first_item(self, run, name)
        click_award_start(run)
        result = run.wait_window("DLDDIPLOM")
        self.assertIn("Mode: Mixed   , Band: 20m, DXCC: DL", result["text"])
        self.assertEqual(("4", "1", "1", "2"),
                         tuple(field(run, name) for name in (
                             "DIPLALLCOUNT", "DIPLCFMDACTCOUNT", "DIPLWRKDACTCOUNT",
                             "DIPLWRKDMISSEDCOUNT")))
        rows = {r["DOK"].strip(): (r["CALLSIGN_"].strip(), r["DSTATUS"].strip())
                for r in table_fields(self.folder, "DLD_DPL.DBF")[1]}
        self.assertEqual({"A01": ("DL1ABC", "confirmed"), "A02": ("DL2ABC", "worked"),
                          "B01": ("", "no QSO"), "C15": ("", "no QSO")},
                         {k: (c, st.replace("\xa0", " ").strip()) for k, (c, st) in rows.items()})
        self.display.key("ctrl+F4")
        run.wait_gone("the result window", lambda ls: run.window("DLDDIPLOM", lines=ls))
        run.assert_running()


class DxccMatrix(ProgramCase):
    def test_a_run_from_the_menu_over_the_fresh_log_finds_nothing_and_writes_no_list(self):
        run = self.started()
        run.click_on(run.wait_menu("Report"))
        run.click_on(run.wait_menu("Statistics"))
        run.click_on(run.wait_menu("DXCC Matrix"))
        run.wait_window("VELDXCCLIST")
        run.click_on(run.wait_window(name="VELSTATSTARTPB"))
        run.wait_for("the end of the run",
                     lambda ls: field(run, "VELSTATSTATUSTXT", ls) == "No QSOs found.")
        self.assertIsNone(find_file(self.folder, "DXC_LIST.TXT"))
        self.display.close_window("DXCC Matrix")
        run.wait_gone("the matrix dialog", lambda ls: run.window("VELDXCCLIST", lines=ls))
        self.exit_program(run)


class CatSettings(ProgramCase):
    def test_a_switch_ticked_in_the_cat_settings_is_saved_with_a_port(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("C.A.T."))
        run.wait_window("K_CAT")
        run.click_on(run.wait_window(name="CATREADCB"))
        run.click_on(run.wait_window(name="K_CAT_SAVE_PB"))
        run.wait_gone("the CAT settings", lambda ls: run.window("K_CAT", lines=ls))
        saved = config_section(self.folder, "velmar_cat")
        self.assertEqual(saved.get("CatReadAuto"), "YES")
        self.assertEqual(saved.get("CatActive"), "NO")
        self.assertEqual(saved.get("CatCom"), "COM1")
        self.exit_program(run)


class PacketSettings(ProgramCase):
    def open_packet_settings(self, run):
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_for("menu entry 'Packet'", lambda ls: next(
            (l for l in ls if l["kind"] == "menu" and l["text"].replace("&", "") == "Packet"),
            None)))
        run.wait_window("K_PACKET")
        run.wait_focus("PRPROGRAMBOX")

    def test_the_telnet_cluster_chosen_and_typed_is_saved_and_shown_again(self):
        run = self.started()
        self.open_packet_settings(run)
        # The fourth source, DXTelnet: rows of 16 pixels from the list's top.
        programs = run.wait_window(name="PRPROGRAMBOX")
        self.display.click(programs["x"] + 20, programs["y"] + 3 * 16 + 8)
        run.wait_for("the telnet host enabled", lambda ls: (w := run.window(
            name="TELNETHOST_VAR", lines=ls)) and bool(w.get("enabled")))
        run.click_on(run.wait_window(name="TELNETHOST_VAR"))
        run.wait_focus("TELNETHOST_VAR")
        self.display.type("Cluster.Example.org")
        run.click_on(run.wait_window(name="K_PACKET_SAVE_PB"))
        run.wait_gone("the packet settings", lambda ls: run.window("K_PACKET", lines=ls))
        saved = config_section(self.folder, "velmar_packet")
        self.assertEqual(saved.get("PacketProgram"), "4")
        self.assertEqual(saved.get("PacketTelnetHost"), "Cluster.Example.org")
        self.assertEqual(saved.get("PacketCom"), "COM1")

        self.open_packet_settings(run)
        self.assertEqual(field(run, "TELNETHOST_VAR"), "Cluster.Example.org")
        self.display.close_window("Packet Radio Configuration")
        run.wait_gone("the packet settings", lambda ls: run.window("K_PACKET", lines=ls))
        self.exit_program(run)


class CallbookSettings(ProgramCase):
    def test_order_online_callbook_and_password_saved_the_password_in_the_secrets_file_only(self):
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("Callbook"))
        run.wait_window("K_CALLBOOK")
        run.wait_focus("LVCALLBOOK")
        # The first row (RACB) down to the bottom: HamCall, online, RACB.
        run.click_on(run.wait_window(name="PBDOWN"))
        run.click_on(run.wait_window(name="PBDOWN"))
        run.click_on(run.wait_window(name="K_CD_NONE_CB"))
        run.click_on(run.wait_window(name="K_CD_QRZ_CB"))
        run.click_on(run.wait_window(name="K_CD_QRZPW_VAR"))
        run.wait_focus("K_CD_QRZPW_VAR")
        self.display.type("pw7")
        run.click_on(run.wait_window(name="K_CD_QSL_SAVE"))
        run.wait_gone("the callbook settings", lambda ls: run.window("K_CALLBOOK", lines=ls))
        saved = config_section(self.folder, "velmar_cd_mgr_config")
        self.assertEqual(saved.get("callbook_search_order"), "103201312")
        self.assertEqual(saved.get("callbook_qrz_installed"), "YES")
        self.assertEqual(saved.get("callbook_used"), "NO")
        self.assertNotIn("callbook_qrz_password", saved)
        secrets = find_file(os.path.join(self.folder, "VelCfg"), "standard.secrets")
        self.assertTrue(secrets, "the secrets file is missing")
        self.assertEqual(os.stat(secrets).st_mode & 0o777, 0o600)
        with open(secrets, encoding="ascii") as f:
            self.assertIn(b"pw7".hex(), f.read())
        with open(find_file(os.path.join(self.folder, "VelCfg"), "standard.cfg"),
                  encoding="cp1252") as f:
            self.assertNotIn("pw7", f.read())
        self.exit_program(run)


class ImportCase(ProgramCase):
    def open_import(self, run, item):
        """The import window of the menu item, its first tab (file names) brought forward."""
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("QSO Import"))
        run.click_on(run.wait_menu(item))
        run.wait_window("QSOIMPORT")
        tabs = run.wait_window(name="TABCONTROL")
        self.display.click(tabs["x"] + 20, tabs["y"] + 8)
        return tabs

    def start_import(self, run, written):
        """Starts the run and closes its closing message, which counts `written` QSOs."""
        run.click_on(run.wait_usable("QSOIMPSTARTPB"))
        box = run.wait_dialog("Import complete")
        self.assertIn("QSOs written: %d" % written, box["text"])
        close_box(run, box)

    def fill(self, run, steps):
        """From the tab row into the page: Tab on to each control in turn and type its text."""
        for name, text in steps:
            for _ in range(12):
                before = (run.focused() or {}).get("handle")
                self.display.key("Tab")
                focus = run.wait_for("the focus to move", lambda ls: (
                    f := run.focused(ls)) and f["handle"] != before and f)
                if focus["name"] == name:
                    break
            run.wait_focus(name)
            self.display.type(text)
            run.wait_for(f"{name} to hold what was typed", lambda ls: (
                w := run.window(name=name, lines=ls)) and
                text.lower() in (w.get("shown") or w["text"]).lower())


class TextImport(ImportCase):
    def test_a_fixed_column_file_becomes_an_import_table_with_countries(self):
        source = os.path.join(self.folder, "old.txt")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write("DL1ABC    25.12.2003\r\nOE1XYZ    26.12.2003\r\n")
        target = os.path.join(self.folder, "Import.dbf")
        run = self.started()
        fill = functools.partial(self.fill, run)
        # The first tab names the files.
        tabs = self.open_import(run, "Import ASCII")
        fill([("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        # The last tab holds the field table: callsign in columns 1 to 10, date in 11 to 20.
        self.display.click(tabs["x"] + 20, tabs["y"] + 8)
        self.display.key("End")
        fill([("SLECALLSIGNSTART", "1"), ("SLECALLSIGNLEN", "10")])
        run.click_on(run.wait_window(name="CBDATE"))
        run.wait_for("the date row's edits", lambda ls: (e := run.window(name="SLEDATESTART",
                                                                          lines=ls)) and e["enabled"])
        run.wait_focus("SLEDATESTART")
        self.display.type("11")
        fill([("SLEDATELEN", "10")])
        self.start_import(run, 2)
        records = [dict(r) for r in dbfread.DBF(target, encoding="cp1252")]
        self.assertEqual([("DL1ABC", "DL", datetime.date(2003, 12, 25)),
                          ("OE1XYZ", "OE", datetime.date(2003, 12, 26))],
                         [(r["CALLSIGN"].strip(), r["DXCC"].strip(), r["DATUM"]) for r in records])
        self.exit_program(run)


class AdifImport(ImportCase):
    def test_an_adif_file_becomes_an_import_table_with_its_entities(self):
        source = os.path.join(self.folder, "other.adi")
        with open(source, "w", encoding="latin-1", newline="") as f:
            f.write("Some log <ADIF_VER:5>3.1.4 <EOH>\n"
                    "<call:6>DL1ABC <QSO_DATE:8:D>20031225 <TIME_ON:6>093015 <BAND:3>20M "
                    "<DXCC:3>230 <NAME:6>M\u00fcller <eor>\n"
                    "<CALL:6>OE1XYZ <QSO_DATE:8>20031226 <TIME_ON:4>1000 <FREQ:5>7.010 <EOR>\n"
                    "<CALL:6>G4XYZ <QSO_DATE:8>20031227")
        target = os.path.join(self.folder, "Import.dbf")
        run = self.started()
        self.open_import(run, "Import ADIF")
        self.fill(run, [("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        self.start_import(run, 2)
        records = [dict(r) for r in dbfread.DBF(target, encoding="cp1252")]
        self.assertEqual([("DL1ABC", "DL", "14", datetime.date(2003, 12, 25), "09:30", 20,
                           "M\u00fcller"),
                          ("OE1XYZ", "OE", "15", datetime.date(2003, 12, 26), "10:00", 40, "")],
                         [(r["CALLSIGN"].strip(), r["DXCC"].strip(), r["ZONE"], r["DATUM"],
                           r["AZEIT"], r["BAND"], r["OP_NAME"].strip()) for r in records])
        entities = [dict(r) for r in dbfread.DBF(os.path.join(self.folder, "ADIFDXC.DBF"))]
        self.assertIn(("DL", 230), [(r["DXCC"].strip(), r["ADIF_NBR"]) for r in entities])
        self.exit_program(run)


    def test_an_ft8_qso_with_digital_reports_is_imported_then_merged_into_the_log(self):
        source = os.path.join(self.folder, "wsjt.adi")
        with open(source, "w", encoding="ascii", newline="") as f:
            # As a digital-mode program writes its log: one line a QSO, reports in dB.
            f.write("ADIF Export<eoh>\n"
                    "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-12 "
                    "<rst_rcvd:3>+03 <qso_date:8>20240501 <time_on:6>201530 "
                    "<qso_date_off:8>20240501 <time_off:6>201645 <band:3>20m "
                    "<freq:9>14.075123 <station_callsign:6>DL9XYZ <my_gridsquare:6>JO62QM "
                    "<eor>\n")
        target = os.path.join(self.folder, "FT8IMP.DBF")
        run = self.started()
        self.open_import(run, "Import ADIF")
        self.fill(run, [("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        self.start_import(run, 1)
        before = len(log_records(self.folder))
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Merge logfile"))
        run.wait_window("LOG_VEREIN")
        run.click_on(run.wait_window(name="LOG_VEREIN_SOURCEFN"))
        run.wait_focus("LOG_VEREIN_SOURCEFN")
        self.display.type(target[:-4])
        run.click_on(run.wait_window(name="LOG_VEREIN_START"))
        box = run.wait_dialog("1 QSOs appended")
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        rows = log_records(self.folder)
        self.assertEqual(len(rows), before + 1)
        qso = rows[-1]
        self.assertEqual(
            ("K1ABC", "FT8", "-12", "+03", datetime.date(2024, 5, 1), "20:15", 20, "FN42"),
            (qso["CALLSIGN"].strip(), qso["MODE"].strip(), qso["GRPT"].strip(),
             qso["ERPT"].strip(), qso["DATUM"], qso["AZEIT"], qso["BAND"],
             qso["LOCATOR"].strip()))
        self.assertTrue(qso["FREQ"].strip().startswith("14.075"), qso["FREQ"])
        self.exit_program(run)


    def test_a_windows_logbook_file_of_the_corpus_is_imported_merged_and_read_back(self):
        # The corpus's ADIF 2 file as a Windows logbook writes it: comment lines before the
        # header, lower-case tags, a Windows-1252 name, FT4 as MFSK with its SUBMODE, 60 m and
        # 4 m, digital reports, a serial exchange.
        corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "import",
                              "testdata", "corpus", "windows_logbook_adif2.adi")
        source = os.path.join(self.folder, "winlog.adi")
        shutil.copyfile(corpus, source)
        target = os.path.join(self.folder, "WINLOG.DBF")
        run = self.started()
        self.open_import(run, "Import ADIF")
        self.fill(run, [("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        self.start_import(run, 5)
        # What the log cannot hold is told beside the import table, not dropped in silence.
        with open(target[:-4] + ".txt", encoding="utf-8") as f:
            told = f.read()
        self.assertIn('CALL: 1 ("4V1SAVANNAH")', told)
        self.assertIn('OPERATOR: 1 ("DL9ZZ")', told)
        before = len(log_records(self.folder))
        start_merge(self, run, target[:-4])
        box = run.wait_dialog("5 QSOs appended")
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        rows = {r["CALLSIGN"].strip(): r for r in log_records(self.folder)[before:]}
        # The call's field holds ten characters; W1AW/4 keeps its designator in SUFFIX, and the
        # serials exchanged follow the reports.
        self.assertEqual({"DL1ABC", "G4XYZ", "4V1SAVANNA", "VK4ABC", "W1AW"}, set(rows))
        got = {call: (r["MODE"].strip(), r["BAND"], r["GRPT"].strip(), r["ERPT"].strip())
               for call, r in rows.items()}
        self.assertEqual({"DL1ABC": ("FT4", 20, "-14", "+03"),
                          "G4XYZ": ("FT8", 60, "-05", "-21"),
                          "4V1SAVANNA": ("SSB", 4, "59", "57"),
                          "VK4ABC": ("CW", 40, "599", "579"),
                          "W1AW": ("CW", 20, "599001", "599123")}, got)
        self.assertEqual("4", rows["W1AW"]["SUFFIX"].strip())
        self.assertEqual("J\u00f6rg", rows["DL1ABC"]["OP_NAME"].strip())  # a Windows-1252 byte
        self.assertEqual(datetime.date(2022, 1, 5), rows["G4XYZ"]["DATUM"])
        self.assertEqual("08:10", rows["G4XYZ"]["AZEIT"])
        self.exit_program(run)


class AdifPrefixQuestion(ImportCase):
    def test_the_prefix_question_waits_without_spinning_and_plain_designators_ask_nothing(self):
        source = os.path.join(self.folder, "portable.adi")
        with open(source, "w", encoding="ascii", newline="") as f:
            f.write("<EOH>\n<CALL:9>DL1ABC/LH <QSO_DATE:8>20240101 <TIME_ON:4>1000 <EOR>\n"
                    "<CALL:9>W1ABC/KH6 <QSO_DATE:8>20240101 <TIME_ON:4>1001 <EOR>\n")
        target = os.path.join(self.folder, "Import.dbf")
        run = self.started()
        self.open_import(run, "Import ADIF")
        self.fill(run, [("SLEQSOIMPINPUTFILE", source), ("SLEQSOIMPOUTPUTFILE", target)])
        run.click_on(run.wait_usable("QSOIMPSTARTPB"))
        # Only the second QSO asks (LH is a designator, not a prefix).
        run.wait_window("DLGPREFIX")
        run.wait_window(name="LSTAUSWAHL")
        # While the question waits, the program waits too: over a span of two seconds its CPU
        # time hardly grows (it grew by 1.7 s while the shell's status bar was repainted at
        # every turn of the loop).
        def cpu_seconds():
            with open("/proc/%d/stat" % run.proc.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        before, started = cpu_seconds(), time.monotonic()
        time.sleep(2)
        used = cpu_seconds() - before
        elapsed = time.monotonic() - started
        self.assertLess(used, 0.25 * elapsed, "CPU while the question waits: %.2f s of %.2f s"
                        % (used, elapsed))
        # OK takes the highlighted part: the one that locates the station, KH6.
        run.click_on(run.wait_window(name="PSHOK"))
        box = run.wait_dialog("Import complete")
        self.assertIn("QSOs written: 2", box["text"])
        close_box(run, box)
        records = [dict(r) for r in dbfread.DBF(target, encoding="cp1252")]
        self.assertEqual([("DL1ABC", "LH", "DL"), ("W1ABC", "KH6", "KH6")],
                         [(r["CALLSIGN"].strip(), r["SUFFIX"].strip(), r["DXCC"].strip())
                          for r in records])
        self.exit_program(run)


def replace_log(folder, qsos):
    """The demo log holds `qsos` alone (see write_log_copy); its index is built at the next start."""
    log = find_file(folder, "VELMARW.DBF")
    write_log_copy(log, log, qsos)
    index = find_file(folder, "VELMARW.CDX")
    if index:
        os.remove(index)


class LotwImport(ProgramCase):
    def test_a_report_confirms_its_qso_through_the_menu(self):
        run = self.started()
        self.exit_program(run)
        replace_log(self.folder, [
            {"CALLSIGN": "Q1ABC", "DATUM": "20240110", "AZEIT": "12:34", "BAND": "20",
             "MODE": "SSB", "EQSL": "N"},
            {"CALLSIGN": "Q1XYZ", "DATUM": "20240111", "AZEIT": "08:00", "BAND": "40",
             "MODE": "SSB", "EQSL": "N"}])
        report = os.path.join(self.folder, "report.adi")
        with open(report, "w", newline="") as f:
            f.write("<APP_LoTW_NUMREC:1>2\r\n<eoh>\r\n"
                    "<CALL:8>DL/Q1ABC<BAND:3>20M<MODE:3>SSB<QSO_DATE:8>20240110<TIME_ON:6>123456"
                    "<QSL_RCVD:1>Y<QSLRDATE:8>20240301<eor>\r\n"
                    "<CALL:5>Q1XYZ<BAND:3>20M<MODE:3>SSB<QSO_DATE:8>20240111<TIME_ON:4>0800"
                    "<QSL_RCVD:1>Y<QSLRDATE:8>20240301<eor>\r\n")
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Logbook of The World"))
        run.click_on(run.wait_menu("Update received LoTW QSLs"))
        run.wait_window("LOTWRECQSL")
        run.click_on(run.wait_window(name="LOTWREPORTFILE"))
        run.wait_focus("LOTWREPORTFILE")
        self.display.type(report)
        run.click_on(run.wait_window(name="STARTPB"))
        box = run.wait_dialog("LoTW QSL update complete")
        self.assertEqual("1", field(run, "QSOUPDFT"))
        self.assertEqual("2", field(run, "QSOINFILEFT"))
        run.click_on(run.wait_for("its OK button", lambda ls: run.button(box, "OK", ls)))
        self.display.close_window("Update LoTW QSL status")
        run.wait_gone("the import dialog", lambda ls: run.window("LOTWRECQSL", lines=ls))
        rows = log_records(self.folder)
        # Received is "E" in German and "R" otherwise; the QSO on another band stays as it was.
        self.assertEqual([("Q1ABC", True, "C", datetime.date(2024, 3, 1)),
                          ("Q1XYZ", False, "", None)],
                         [(r["CALLSIGN"].strip(), r["EQSL"] in ("E", "R"),
                           r["LOTW_STATE"].strip(), r["QSLRDATE"]) for r in rows])
        self.exit_program(run)


class RecalcDistances(ProgramCase):
    def test_the_distance_of_a_qso_with_a_locator_from_the_menu(self):
        run = self.started()
        self.exit_program(run)
        cfg = find_file(os.path.join(self.folder, "VelCfg"), "standard.cfg")
        with open(cfg, encoding="cp1252", newline="") as f:
            text = f.read()
        # Put first in its section, the key counts whatever follows.
        text = re.sub(r"(?im)^\[velmar_config_general\]\r?\n",
                      lambda m: m.group(0) + "ownLocator=JO31\r\n", text, count=1)
        with open(cfg, "w", encoding="cp1252", newline="") as f:
            f.write(text)
        number = config_section(self.folder, "velmar_config_general")["ConfigurationNbr"]
        replace_log(self.folder, [
            {"CALLSIGN": "Q1ABC", "DATUM": "20240110", "AZEIT": "12:34", "BAND": "20",
             "LOCATOR": "JO41", "QTHREF": number, "POINTS": "0"},
            {"CALLSIGN": "Q1XYZ", "DATUM": "20240111", "AZEIT": "08:00", "BAND": "40",
             "QTHREF": number, "POINTS": "0"}])
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Calc. Distance (Points)"))
        run.wait_window("RECALCPOINTS")
        run.click_on(run.wait_window(name="STARTPB"))
        run.wait_gone("the dialog", lambda ls: run.window("RECALCPOINTS", lines=ls))
        # JO31 to JO41: two degrees of longitude at 51.5 degrees north, about 138 km.
        self.assertEqual([("Q1ABC", 138), ("Q1XYZ", 0)],
                         [(r["CALLSIGN"].strip(), r["POINTS"]) for r in log_records(self.folder)])
        self.exit_program(run)


class QslImageFolder(ProgramCase):
    def test_the_folder_typed_in_the_editor_is_stored_with_its_separator(self):
        run = self.started()
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit logfile"))
        run.click_on(run.wait_menu("Edit QSL Images"))
        run.wait_window("QSLIMAGEUPDATE")
        run.click_on(run.wait_window(name="QSLIMAGEPATHSLE"))
        run.wait_focus("QSLIMAGEPATHSLE")
        self.display.key("ctrl+a")
        self.display.type("C:\\Cards")
        self.display.key("Tab")
        run.wait_for("the separator", lambda ls: field(run, "QSLIMAGEPATHSLE", ls) == "C:\\Cards\\")
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the editor", lambda ls: run.window("QSLIMAGEUPDATE", lines=ls))
        self.assertEqual("C:\\Cards\\",
                         config_section(self.folder, "QslImage").get("QslImagePath"))
        self.assertIsNotNone(find_file(self.folder, "QSLIMAGE.DBF"))
        self.exit_program(run)


def start_media_dialog(case, run, menu_item, window, path_field, path, prefix):
    """Opens a backup or restore dialog from the shell's Main menu, types `path` into its path
    field and starts it."""
    run.click_on(run.wait_menu("Main"))
    run.click_on(run.wait_menu(menu_item))
    run.wait_window(window)
    run.click_on(run.wait_window(name=path_field))
    run.wait_focus(path_field)
    case.display.key("ctrl+a")
    case.display.type(path)
    run.click_on(run.wait_window(name=prefix + "STARTPB"))


def start_restore(case, run, source):
    start_media_dialog(case, run, "Restore log data", "LOGRESTORE", "LOGRESTSRCLWSLE", source,
                       "LOGREST")


def run_media_dialog(case, run, menu_item, window, path_field, path, prefix, done_text):
    """start_media_dialog, then waits for `done_text` in the dialog's information field."""
    start_media_dialog(case, run, menu_item, window, path_field, path, prefix)
    run.wait_for("the end of the run",
                 lambda ls: field(run, prefix + "INFOTXT", ls) == done_text)


class MenuRestore(ProgramCase):
    def test_a_log_backed_up_to_a_folder_restored_from_the_menu_beside_the_current_one(self):
        run = self.started()
        with open(find_file(self.folder, "VELMARW.DBF"), "rb") as f:
            data = f.read()
        source = os.path.join(self.folder, "save")
        os.makedirs(source)
        with open(os.path.join(source, "velsave.txt"), "wb") as f:
            f.write(b"OTHER".ljust(246) + str(len(data)).rjust(10).encode())
        with open(os.path.join(source, "OTHER.001"), "wb") as f:
            f.write(data)
        # The target field is empty: the log lives in the program folder, without a folder.
        run_media_dialog(self, run, "Restore log data", "LOGRESTORE", "LOGRESTSRCLWSLE", source,
                         "LOGREST", "Restore ended successfully.")
        with open(find_file(self.folder, "OTHER.DBF"), "rb") as f:
            self.assertEqual(data, f.read())
        self.display.close_window("Restore data")
        run.wait_gone("the restore dialog", lambda ls: run.window("LOGRESTORE", lines=ls))
        self.exit_program(run)


class BackupThenRestore(ProgramCase):
    def test_a_log_backed_up_then_restored_over_itself_holds_its_qsos_again(self):
        run = self.started()
        kept = [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00", "BAND": "20",
                 "MODE": "SSB", "OP_NAME": "Hans"},
                {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30", "BAND": "40",
                 "MODE": "CW", "OP_NAME": "John"},
                {"CALLSIGN": "VK2ABC", "DATUM": "20240317", "AZEIT": "21:10", "BAND": "15",
                 "MODE": "SSB", "OP_NAME": "Bruce"}]
        merge_qsos(self, run, kept)
        target = os.path.join(self.folder, "save")
        run_media_dialog(self, run, "Save log data", "LOGBACKUP", "LOGBKLWSLE", target, "LOGBK",
                         "Backup finished.")
        self.display.close_window("Backup")
        run.wait_gone("the backup dialog", lambda ls: run.window("LOGBACKUP", lines=ls))
        # A QSO logged after the backup; the restore gives the log of the backup back.
        merge_qsos(self, run, [{"CALLSIGN": "JA1XYZ", "DATUM": "20240318", "AZEIT": "07:45"}])
        self.assertEqual(4, len(log_records(self.folder)))

        start_restore(self, run, target)
        # The log is there: the name is asked, the log's own kept.
        run.wait_window("LOGRESTCF")
        self.assertEqual("VELMARW", field(run, "DUPLICATEFNSLE"))
        run.click_on(run.wait_window(name="DUPLICATEOKPB"))
        run.wait_for("the end of the run", lambda ls: field(run, "LOGRESTINFOTXT", ls) ==
                     "Restore ended successfully.")
        self.display.close_window("Restore data")
        run.wait_gone("the restore dialog", lambda ls: run.window("LOGRESTORE", lines=ls))
        rows = log_records(self.folder)
        self.assertEqual([(q["CALLSIGN"], q["BAND"], q["MODE"], q["OP_NAME"]) for q in kept],
                         [(r["CALLSIGN"].strip(), str(r["BAND"]), r["MODE"].strip(),
                           r["OP_NAME"].strip()) for r in rows])
        self.assertEqual([datetime.date(2024, 3, 15 + n) for n in range(3)],
                         [r["DATUM"] for r in rows])
        # The log's index was built again for the restored table.
        index = find_file(self.folder, "VELMARW.CDX")
        self.assertTrue(index and os.path.getmtime(index) >= os.path.getmtime(
            find_file(self.folder, "VELMARW.DBF")))
        self.exit_program(run)


# --- The station as an operator sets it up: own locator, a rig at rigctld, times in Berlin ---

OWN_LOCATOR = "JO62QM"


def retype(case, run, name, text):
    """Clicks the edit `name`, clears it and types `text`."""
    run.click_on(run.wait_window(name=name))
    run.wait_focus(name)
    case.display.key("End", "shift+Home", "BackSpace")
    case.display.type(text)
    run.wait_for(f"{text!r} in {name}", lambda ls: field(run, name, ls) == text)


def open_general(run):
    run.click_on(run.wait_menu("Configuration"))
    run.click_on(run.wait_menu("General"))
    return run.wait_window("K_ALLG")


def set_own_locator(case, run, locator=OWN_LOCATOR):
    """Configuration > General: the locator typed in, the distance saved with every QSO, saved."""
    open_general(run)
    retype(case, run, "K_ALLG_LOC_VAR", locator)
    run.click_on(run.wait_window(name="K_ALLG_QRB_ALWAYS_PB"))
    run.wait_for("Always ticked", lambda ls: run.window(name="K_ALLG_QRB_ALWAYS_PB",
                                                        lines=ls)["checked"])
    run.click_on(run.wait_window(name="K_ALLG_SAVE_PB"))
    run.wait_gone("the general settings", lambda ls: run.window("K_ALLG", lines=ls))


def rig_keys(rig, poll=1):
    """[velmar_cat] as the CAT dialog writes it for a rig at rigctld; a spot's frequency sets the
    band plan's mode (CatSetMode)."""
    return {"CatActive": "YES", "CatReadAuto": "YES", "CatWriteAuto": "YES", "CatSetMode": "YES",
            "RigctldActive": "YES", "RigctldHost": "127.0.0.1", "RigctldPort": str(rig.port),
            "RigctldPollTime": str(poll)}


def start_rig(case, hz=14074000, mode="USB"):
    rig = Rigctld()
    case.addCleanup(rig.stop)
    rig.ask(f"F {hz}")
    rig.ask(f"M {mode} 2400")
    return rig


class StationCase(EntryCase):
    def station(self, hz=14074000, mode="USB", cat=None):
        """The fresh program given the own locator through its general dialog and the dummy rig
        (and the further CAT keys `cat`) through the configuration, then started again; the
        running program and the rig."""
        run = self.started()
        set_own_locator(self, run)
        self.exit_program(run)
        rig = start_rig(self, hz, mode)
        set_keys(self.folder, "velmar_cat", {**rig_keys(rig), **(cat or {})})
        return self.started(), rig


class GeneralSettings(ProgramCase):
    def test_the_locator_and_call_typed_are_saved_and_shown_again_after_a_restart(self):
        run = self.started()
        open_general(run)
        retype(self, run, "K_ALLG_CALL_VAR", "DL9XYZ")
        self.exit_dialog_saved(run)
        set_own_locator(self, run)
        saved = config_section(self.folder, "velmar_config_general")
        self.assertEqual(saved.get("ownLocator"), OWN_LOCATOR)
        self.exit_program(run)

        run = self.started()
        open_general(run)
        self.assertEqual(field(run, "K_ALLG_LOC_VAR"), OWN_LOCATOR)
        self.assertEqual(field(run, "K_ALLG_CALL_VAR"), "DL9XYZ")
        self.assertTrue(run.window(name="K_ALLG_QRB_ALWAYS_PB")["checked"])
        # JO62QM's centre, as the dialog derives it from the locator.
        self.assertAlmostEqual(float(field(run, "K_ALLG_LO_VAR").replace(",", ".")), 13.375, 2)
        self.assertAlmostEqual(float(field(run, "K_ALLG_LA_VAR").replace(",", ".")), 52.521, 2)
        self.exit_dialog_saved(run)
        self.exit_program(run)

    def exit_dialog_saved(self, run):
        run.click_on(run.wait_window(name="K_ALLG_SAVE_PB"))
        run.wait_gone("the general settings", lambda ls: run.window("K_ALLG", lines=ls))


class CatRigctld(ProgramCase):
    def test_rigctld_chosen_in_the_cat_dialog_is_saved_shown_again_and_followed(self):
        rig = start_rig(self)
        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("C.A.T."))
        run.wait_window("K_CAT")
        for box in ("CATACTIVECB", "CATREADCB", "RIGCTLDACTIVECB"):
            run.click_on(run.wait_window(name=box))
            run.wait_for(f"{box} ticked", lambda ls: run.window(name=box, lines=ls)["checked"])
        retype(self, run, "RIGCTLDHOSTSLE", "127.0.0.1")
        retype(self, run, "RIGCTLDPORTSLE", str(rig.port))
        run.click_on(run.wait_window(name="K_CAT_SAVE_PB"))
        run.wait_gone("the CAT settings", lambda ls: run.window("K_CAT", lines=ls))
        saved = config_section(self.folder, "velmar_cat")
        for key, value in (("CatActive", "YES"), ("RigctldActive", "YES"),
                           ("RigctldHost", "127.0.0.1"), ("RigctldPort", str(rig.port))):
            self.assertEqual(saved.get(key), value, key)
        self.assertIn("RigctldPollTime", saved)
        self.exit_program(run)

        run = self.started()
        run.click_on(run.wait_menu("Configuration"))
        run.click_on(run.wait_menu("C.A.T."))
        run.wait_window("K_CAT")
        for box in ("CATACTIVECB", "CATREADCB", "RIGCTLDACTIVECB"):
            self.assertTrue(run.window(name=box)["checked"], box)
        self.assertEqual(field(run, "RIGCTLDPORTSLE"), str(rig.port))
        self.assertEqual(field(run, "RIGCTLDHOSTSLE"), "127.0.0.1")
        run.click_on(run.wait_window(name="K_CAT_SAVE_PB"))
        run.wait_gone("the CAT settings", lambda ls: run.window("K_CAT", lines=ls))
        # With the rig linked, the transceiver window can be opened.
        run.click_on(run.wait_menu("Communication"))
        run.wait_for("Transceiver Control enabled",
                     lambda ls: (m := run.menu("Transceiver Control", ls)) and m["enabled"])
        self.display.key("Escape")
        self.exit_program(run)


def utc_now():
    return datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)


def minutes_apart(hhmm, moment):
    """Minutes between the time `hhmm` on the day of `moment` and `moment` (both UTC)."""
    hours, minutes = (int(x) for x in hhmm.strip().split(":")[:2])
    stamp = moment.replace(hour=hours, minute=minutes, second=0, microsecond=0)
    return abs((moment - stamp).total_seconds()) / 60


class RigEntry(StationCase):
    def test_a_qso_from_the_rig_in_berlin_time_is_logged_in_utc_with_its_distance(self):
        run, rig = self.station()
        self.open_entry_by_keyboard(run)
        fed = False
        # Each check below goes on after its failure, so that one run shows them all.
        with self.subTest("QRG and mode from the rig"):
            run.wait_for("the rig's frequency in the entry window",
                         lambda ls: (q := field(run, "QSO_QRG_VAR", ls)) and
                         float(q.replace(",", ".")) == 14.074)
            self.assertEqual(field(run, "QSO_MODE_VAR"), "USB")
            fed = True
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        if not fed:  # the rest of the path on the rig's values typed in
            self.display.key("Tab")
            run.wait_focus("QSO_QRG_VAR")
            self.display.type("14.074")
            self.display.key("Tab")
            run.wait_focus("QSO_MODE_VAR")
            self.display.type("USB")
            self.display.key("Tab")
        run.wait_for("the distance to DL1ABC shown",
                     lambda ls: (field(run, "QSO_STAT_QRB_VAR", ls) or "").startswith("287"))
        self.assertIn("235", field(run, "QSO_STAT_BEAM_VAR"))
        self.display.key("F4")
        saved_at = utc_now()
        self.saved(run)
        (qso,) = log_records(self.folder)
        self.assertEqual(qso["CALLSIGN"].strip(), "DL1ABC")
        with self.subTest("the start time and date in UTC"):
            self.assertLessEqual(minutes_apart(qso["AZEIT"], saved_at), 1.5,
                                 f"start time {qso['AZEIT']} is not the UTC {saved_at:%H:%M}")
            self.assertEqual(qso["DATUM"], saved_at.date())
        self.assertEqual(float(qso["FREQ"].replace(",", ".")), 14.074)
        self.assertEqual(qso["MODE"].strip(), "USB")
        self.assertEqual(int(qso["POINTS"]), 287)
        self.exit_program(run)


def adif_tags(record):
    """The tags of one ADIF record as a dict of upper-case names to values."""
    tags = {}
    for m in re.finditer(r"<([A-Za-z_0-9]+):(\d+)(?::[A-Za-z])?>", record):
        tags[m.group(1).upper()] = record[m.end():m.end() + int(m.group(2))]
    return tags


class RigAdifExport(StationCase):
    def test_an_ft4_qso_on_60m_from_the_rig_is_exported_in_utc_with_its_band_mode_and_reports(self):
        # The operator names the rig's data mode FT4 in the CAT settings.
        run, rig = self.station(5357000, "PKTUSB", {"CatXltPKT": "FT4"})
        self.open_entry_by_keyboard(run)
        run.wait_for("the rig's 60 m frequency in the entry window",
                     lambda ls: (q := field(run, "QSO_QRG_VAR", ls)) and
                     float(q.replace(",", ".")) == 5.357)
        self.display.type("DL1ABC")
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        run.wait_for("the rig's data mode as FT4", lambda ls: field(run, "QSO_MODE_VAR", ls) == "FT4")
        # Typed over while the rig is polled every second: a reading between two keys takes
        # neither the selection nor the keys typed.
        retype(self, run, "QSO_MODE_VAR", "FT4")
        retype(self, run, "QSO_ERPT_VAR", "-08")
        retype(self, run, "QSO_GRPT_VAR", "-12")
        self.display.key("F4")
        saved_at = utc_now()
        self.saved(run)
        (qso,) = log_records(self.folder)
        self.assertEqual(qso["MODE"].strip(), "FT4")

        self.display.key("ctrl+F4")
        run.wait_gone("the entry window", lambda ls: run.window("CALLINPUT", lines=ls))
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit"))
        run.wait_window("LOGEDIT")
        run.click_on(run.wait_menu("Data export"))
        run.wait_window("EDIT_MARK")
        run.click_on(run.wait_window(name="LE_MARK_ADIF_RB"))
        run.wait_for("ADIF chosen", lambda ls: run.window(name="LE_MARK_ADIF_RB",
                                                          lines=ls)["checked"])
        retype(self, run, "LE_MARK_FILENAME", "RIGQSOS")
        run.click_on(run.wait_window(name="LE_MARK_START_PB"))
        run.wait_gone("the export dialog", lambda ls: run.window("EDIT_MARK", lines=ls))
        path = find_file(self.folder, "RIGQSOS.ADI")
        self.assertTrue(path, "RIGQSOS.ADI was not written")
        with open(path, "rb") as f:
            text = f.read().decode("cp1252")
        records = [r for r in re.split(r"<EOR>", text, flags=re.I) if "<CALL:" in r.upper()]
        self.assertEqual(len(records), 1, text)
        tags = adif_tags(records[0])
        self.assertEqual(tags.get("CALL"), "DL1ABC")
        self.assertEqual((tags.get("BAND"), tags.get("MODE"), tags.get("SUBMODE")),
                         ("60m", "MFSK", "FT4"))
        self.assertEqual(float(tags.get("FREQ", "0")), 5.357)
        self.assertEqual((tags.get("RST_SENT"), tags.get("RST_RCVD")), ("-12", "-08"))
        self.assertEqual(tags.get("QSO_DATE"), f"{saved_at:%Y%m%d}")
        on = tags.get("TIME_ON", "")
        self.assertLessEqual(minutes_apart(f"{on[:2]}:{on[2:]}", saved_at), 1.5,
                             f"TIME_ON {on} is not the UTC {saved_at:%H%M}")
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("LOGEDIT", lines=ls))
        self.exit_program(run)


class TransceiverWindow(StationCase):
    def qrg(self, run, ls=None):
        text = field(run, "QRG_SLE", ls)
        return round(float(text.replace(",", ".")) * 1e6) if text and text.strip(" .0") else None

    def test_the_window_follows_the_rig_and_a_typed_frequency_and_mode_reach_it(self):
        run, rig = self.station()
        run.click_on(run.wait_menu("Communication"))
        run.click_on(run.wait_menu("Transceiver Control"))
        run.wait_window("TRANSCEIVER")
        run.wait_for("the rig's 14.074 MHz", lambda ls: self.qrg(run, ls) == 14074000)
        self.assertTrue(run.window(name="RB_USB")["checked"])
        self.assertEqual(field(run, "MODETEXT"), "USB")

        # Turned at the rig: the window follows at the next poll.
        rig.ask("F 21074000")
        run.wait_for("the rig's 21.074 MHz", lambda ls: self.qrg(run, ls) == 21074000)

        # Typed over the shown frequency and set: the rig follows.
        self.set_typed(run, "Home", "0007.02500")
        rig.wait_frequency(7025000)
        # Each of these goes on after a failure, so that one report shows them all.
        with self.subTest("typed short into the emptied field: megahertz, as on the entry form"):
            self.set_typed(run, "End", "shift+Home", "BackSpace", "3.525")
            rig.wait_frequency(3525000)
        with self.subTest("a mode clicked reaches the rig"):
            run.click_on(run.wait_window(name="RB_CW"))
            run.wait_for("CW ticked", lambda ls: run.window(name="RB_CW", lines=ls)["checked"])
            self.assertEqual(field(run, "MODETEXT"), "CW")
            rig.wait_mode("CW")
        self.exit_program(run)

    def set_typed(self, run, *keys_then_text):
        self.click_field(run, "QRG_SLE")
        self.display.key(*keys_then_text[:-1])
        self.display.type(keys_then_text[-1])
        run.click_on(run.wait_window(name="PB_SETQRG"))


# Three spots; the newest, listed first, a CW QSO by the band plan.
SPOTS = ["DX de F5XYZ:    21295.0  VK2ABC       59 in Paris                    1234Z",
         "DX de G4ABC:     7074.0  K1ABC        FT8 -12dB                      1235Z",
         "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1236Z"]


def double_click(display, x, y):
    display.xdo("mousemove", "--sync", x, y)
    display.xdo("click", "--repeat", "2", "--delay", "80", "1")


class SpotToEntry(EntryCase):
    def test_a_spot_double_clicked_in_the_list_fills_call_and_frequency(self):
        cluster = StubCluster(SPOTS)
        self.addCleanup(cluster.stop)
        run = self.started()
        self.exit_program(run)
        use_cluster(self.folder, cluster)
        # As the CAT dialog writes the section, with CAT off: without a port the program reads
        # none of the section's keys, the spot's mode switch included.
        set_keys(self.folder, "velmar_cat", {"CatCom": "COM1", "CatActive": "NO", "CatSetMode": "YES"})
        run = self.started()
        self.open_entry_by_keyboard(run)
        listed = open_spot_list(run, 3)
        cells = listed["cells"]
        columns = len(cells) // 3
        self.assertEqual(["JA1XYZ", "K1ABC", "VK2ABC"], cells[::columns])
        self.assertEqual(["14.0250", "7.0740", "21.2950"], cells[1::columns])

        double_click(self.display, listed["x"] + 20, listed["y"] + 26)
        run.wait_for("the spot in the entry window",
                     lambda ls: field(run, "QSO_CALL_VAR", ls) == "JA1XYZ")
        self.assertEqual(float(field(run, "QSO_QRG_VAR")), 14.025)
        self.assertEqual(field(run, "QSO_MODE_VAR"), "CW")
        # The program is left to the clean-up: closing asks about the callsign in the form.


def deleted_calls(folder):
    """The callsigns of the log's records marked deleted."""
    table = dbfread.DBF(find_file(folder, "VELMARW.DBF"), encoding="cp1252",
                        ignore_missing_memofile=True)
    return [r["CALLSIGN"].strip() for r in table.deleted]


class LogEditor(ProgramCase):
    def test_a_call_found_a_name_typed_in_the_form_a_qso_deleted_and_recalled(self):
        run = self.started()
        merge_qsos(self, run, [{"CALLSIGN": "DL1ABC", "DATUM": "20240315", "AZEIT": "12:00"},
                               {"CALLSIGN": "K1ZZ", "DATUM": "20240316", "AZEIT": "08:30"}])
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit"))
        run.wait_window("LOGEDIT")
        grid = run.wait_window(name="LOGFILEBROWSER")
        self.assertIn("DL1ABC    ", grid["cells"])
        self.assertIn("K1ZZ      ", grid["cells"])
        # Find in the callsign column: a call cell picked, Edit > Find/Replace, the call typed.
        self.display.click(grid["x"] + 110, grid["y"] + 30)
        run.wait_window("LOGEDIT", text="Record: 1")
        run.click_on(run.wait_menu("Edit"))
        run.click_on(run.wait_menu("Find/Replace"))
        finder = run.wait_window("FAR")
        self.assertIn("Call", finder["text"])
        with self.subTest("the find window, in front, finds the call"):
            run.click_on(run.wait_window(name="FINDSLE"))
            run.wait_focus("FINDSLE")
            self.display.type("K1ZZ")
            run.click_on(run.wait_window(name="FINDFIRSTPB"))
            run.wait_window("LOGEDIT", text="Record: 2")
            # A hit gives the editor the focus back, in front; the find window stays open
            # behind it until the editor closes.
            run.wait_focus("LOGFILEBROWSER")

        # The first row picked in the table, then the form (Alt+2) shows that QSO.
        grid = run.wait_window(name="LOGFILEBROWSER")
        self.display.click(grid["x"] + 60, grid["y"] + 30)
        run.wait_window("LOGEDIT", text="Record: 1")
        self.display.key("alt+2")
        run.wait_for("DL1ABC in the form",
                     lambda ls: (field(run, "CALLSIGN", ls) or "") == "DL1ABC")
        retype(self, run, "OP_NAME", "Hans")
        self.display.key("Tab")
        run.wait_focus("ORT")
        # Going to the last record writes the one left.
        self.display.key("F12")
        run.wait_window("LOGEDIT", text="Record: 2")
        with self.subTest("the name written when the editor leaves the record"):
            self.assertEqual(self.names(), ["Hans"])

        run.click_on(run.wait_window(name="PUSH_DELETE"))
        run.wait_for("K1ZZ marked deleted", lambda ls: deleted_calls(self.folder) == ["K1ZZ"])
        self.assertNotIn("K1ZZ", [r["CALLSIGN"].strip() for r in log_records(self.folder)])
        run.click_on(run.wait_window(name="PUSH_DELETE"))
        run.wait_for("K1ZZ recalled", lambda ls: deleted_calls(self.folder) == [])
        self.assertIn("K1ZZ", [r["CALLSIGN"].strip() for r in log_records(self.folder)])
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("LOGEDIT", lines=ls))
        self.assertIsNone(run.window("FAR"), "the find window ends with its editor")
        self.assertEqual(self.names(), ["Hans"])
        self.exit_program(run)

    def names(self):
        return [r["OP_NAME"].strip() for r in log_records(self.folder)
                if r["CALLSIGN"].strip() == "DL1ABC"]



def qso_notes(folder):
    """The QSO notes table's callsigns and texts, the deleted left out."""
    return {r["CALLSIGN"].strip(): (r["QSOTEXT"] or "").replace("\r\n", "\n")
            for r in table_fields(folder, "qsonotiz.dbf")[1]}


class QsoNotes(EntryCase):
    NOTE = "Sked Sundays 14.195"

    def notes_page(self, run, call):
        """The call typed and left, then the notes page by its key; its editor clicked."""
        self.display.type(call)
        self.display.key("Tab")
        run.wait_focus("QSO_DATUM_VAR")
        self.display.key("alt+8")
        run.wait_for("the notes page for " + call,
                     lambda ls: (t := run.window(name="TITEL2", lines=ls)) and t["visible"] and
                     t["text"].strip() == call)
        self.click_field(run, "QSO_NOTIZ_ED")

    def test_a_note_typed_on_the_entry_page_is_stored_shown_again_and_listed(self):
        run = self.started()
        self.open_entry_by_keyboard(run)
        self.notes_page(run, "DL1ABC")
        self.assertEqual("", field(run, "QSO_NOTIZ_ED"))
        self.display.type(self.NOTE)
        run.wait_for("the note typed", lambda ls: field(run, "QSO_NOTIZ_ED", ls) == self.NOTE)
        run.click_on(run.wait_usable("PBOK"))
        run.wait_for("the note stored", lambda ls: qso_notes(self.folder).get("DL1ABC") ==
                     self.NOTE)

        # The QSO saved from the first page: the log holds it, the note is kept once.
        self.display.key("alt+1")
        self.click_field(run, "QSO_QRG_VAR")
        self.display.type("14.195")
        self.display.key("Tab")
        run.wait_focus("QSO_MODE_VAR")
        self.display.type("SSB")
        self.display.key("F4")
        self.saved(run)
        self.assertEqual(["DL1ABC"], [r["CALLSIGN"].strip() for r in log_records(self.folder)])
        self.assertEqual({"DL1ABC": self.NOTE}, qso_notes(self.folder))

        # The next contact with the call shows the note; another call shows none.
        self.notes_page(run, "DL1ABC")
        self.assertEqual(self.NOTE, field(run, "QSO_NOTIZ_ED"))
        if os.environ.get("VELMAR_SCREENSHOT_DIR"):
            self.display.screenshot(
                os.path.join(os.environ["VELMAR_SCREENSHOT_DIR"], "desktop-qso-notes.png"))
        self.display.key("alt+1")
        self.click_field(run, "QSO_CALL_VAR")
        self.display.key("ctrl+a")
        self.notes_page(run, "K1ABC")
        self.assertEqual("", field(run, "QSO_NOTIZ_ED"))
        self.display.key("alt+1")
        self.click_field(run, "QSO_CALL_VAR")
        self.display.key("ctrl+a", "BackSpace")
        self.display.key("ctrl+F4")
        run.wait_gone("the entry window", lambda ls: run.window("CALLINPUT", lines=ls))

        # The notes editor of the menu lists it.
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit logfile"))
        run.click_on(run.wait_menu("Edit QSO Notes"))
        run.wait_window("QSONOTIZUPDATE")
        run.wait_for("the note listed in the editor", lambda ls: any(
            "DL1ABC" in "".join(l.get("cells", [])) for l in ls if l["kind"] == "window"))
        self.display.key("ctrl+F4")
        run.wait_gone("the notes editor", lambda ls: run.window("QSONOTIZUPDATE", lines=ls))
        self.assertEqual({"DL1ABC": self.NOTE}, qso_notes(self.folder))
        self.exit_program(run)



def locator_centre(locator):
    """The centre of a six-character locator's subsquare, degrees north and east."""
    loc = locator.upper()
    lon = (ord(loc[0]) - 65) * 20 - 180 + int(loc[2]) * 2 + (ord(loc[4]) - 65 + 0.5) / 12
    lat = (ord(loc[1]) - 65) * 10 - 90 + int(loc[3]) + (ord(loc[5]) - 65 + 0.5) / 24
    return lat, lon


def km_between(a, b):
    import math
    (la1, lo1), (la2, lo2) = (tuple(map(math.radians, locator_centre(x))) for x in (a, b))
    c = (math.sin(la1) * math.sin(la2) + math.cos(la1) * math.cos(la2) * math.cos(lo2 - lo1))
    return 6371.0 * math.acos(max(-1.0, min(1.0, c)))


class UhfContestLive(StationCase):
    """A VHF contest evening: the rig on 2 m, serial numbers sent, the live window and the
    number window beside the entry window."""
    CONTACTS = (("DL1ABC", "JO31AB"), ("OK1XYZ", "JO70FB"), ("DL2XYZ", "JO31AC"))

    def test_2m_contacts_with_serials_and_locators_score_their_distances(self):
        run = self.started()
        set_own_locator(self, run)
        self.exit_program(run)
        add_config_section(self.folder, "velmar_contest",
                           {"contestmode": "YES", "contestAutoCalc": "YES",
                            "contestpunkte": "UKW", "contestQSOnr": "YES"})
        rig = start_rig(self, 144300000, "USB")
        set_keys(self.folder, "velmar_cat", rig_keys(rig))
        run = self.started()
        run.click_on(run.wait_menu("Contest Evaluation"))
        run.click_on(run.wait_menu("UKW Contest"))
        run.wait_window("UKWEVAL")
        self.assertEqual("0", field(run, "UKWQ2"))
        self.open_entry_by_keyboard(run)
        for number, (call, locator) in enumerate(self.CONTACTS, 1):
            run.wait_for("the rig's 2 m frequency in the entry window",
                         lambda ls: (q := field(run, "QSO_QRG_VAR", ls)) and
                         float(q.replace(",", ".")) == 144.3)
            self.display.type(call)
            self.display.key("Tab")
            run.wait_focus("QSO_DATUM_VAR")
            self.click_field(run, "QSO_LOCATOR_VAR")
            self.display.type(locator)
            run.wait_for(f"the serial {number} to send",
                         lambda ls: field(run, "QSO_GRPT_VAR", ls) == f"59{number:03d}")
            self.display.key("F4")
            self.saved(run)
        records = log_records(self.folder)
        self.assertEqual([c for c, _ in self.CONTACTS], [r["CALLSIGN"].strip() for r in records])
        for r, (number, (call, locator)) in zip(records, enumerate(self.CONTACTS, 1)):
            with self.subTest(call=call):
                self.assertEqual(f"59{number:03d}", r["GRPT"].strip())
                self.assertEqual(locator, r["LOCATOR"].strip())
                self.assertEqual(2, int(r["BAND"]))
                self.assertEqual("USB", r["MODE"].strip())
                self.assertAlmostEqual(144.3, float(r["FREQ"]), places=4)
                self.assertAlmostEqual(km_between(OWN_LOCATOR, locator), int(r["POINTS"]),
                                       delta=2)
        points = [int(r["POINTS"]) for r in records]
        shown = {"UKWQ2": "3", "UKWMD2": str(max(points)), "UKWS2": "2",
                 "UKWSUM2": str(sum(points)), "UKWAD2": str(sum(points) // 3), "UKWQ70": "0"}
        run.wait_for(f"the VHF window showing {shown}", lambda ls: all(
            field(run, k, ls) == v for k, v in shown.items()))

        # The next contact on 2 m is offered the fourth serial, the one the band's file keeps.
        run.wait_for("the serial 4 to send", lambda ls: field(run, "QSO_GRPT_VAR", ls) == "59004")
        with open(find_file(self.folder, "qsonr2.nbr"), "rb") as f:
            self.assertEqual(b"59004  ", f.read())
        # The number window (its digits are painted, not told) opens beside it and takes SSB.
        run.click_on(run.wait_menu("Contest Evaluation"))
        run.click_on(run.wait_menu("Contest Number"))
        run.wait_window("CONTESTNUMMER")
        run.click_on(run.wait_window(name="SSBRB"))
        run.wait_for("SSB chosen", lambda ls: run.window(name="SSBRB", lines=ls)["checked"])
        # Leaving the empty callsign field started a fresh contact: with the rig's 2 m frequency
        # back, the entry window offers the band's serial again.
        run.wait_for("the serial 4 offered again",
                     lambda ls: field(run, "QSO_GRPT_VAR", ls) == "59004" and
                     field(run, "QSO_QRG_VAR", ls) == "144.300")
        self.exit_program(run)



class DokEditor(ProgramCase):
    def test_a_dok_typed_into_a_new_record_is_stored(self):
        run = self.started()
        # A fresh program folder holds no DOK table: the editor makes it.
        self.assertIsNone(find_file(self.folder, "DOK.DBF"))
        run.click_on(run.wait_menu("Main"))
        run.click_on(run.wait_menu("Edit logfile"))
        run.click_on(run.wait_menu("Edit DOK"))
        run.wait_window("DOKUPDATE")
        self.display.key("alt+n")
        run.wait_focus("DOK")
        for text, next_field in (("z99", "DOK_NAME"), ("Testort", "DXCC"), ("dl", "DISTRICT"),
                                 ("z", "FLAGS")):
            self.display.type(text)
            self.display.key("Tab")
            run.wait_focus(next_field)
        self.display.key("ctrl+F4")
        run.wait_gone("the editor", lambda ls: run.window("DOKUPDATE", lines=ls))
        rows = table_fields(self.folder, "DOK.DBF")[1]
        (new,) = rows
        self.assertEqual(("Testort", "DL", "Z"), (new["DOK_NAME"].strip(), new["DXCC"].strip(),
                                                  new["DISTRICT"].strip()))
        self.exit_program(run)



class QslLabelRun(ProgramCase):
    def test_the_cards_to_send_printed_as_labels_and_marked_are_booked_sent(self):
        run = self.started()
        qso = {"DATUM": "20240315", "BAND": "20", "MODE": "SSB", "FREQ": "14.195"}
        merge_qsos(self, run, [
            dict(qso, CALLSIGN="DL1ABC", AZEIT="12:00", DXCC="DL", GQSL="J"),
            dict(qso, CALLSIGN="K1ABC", AZEIT="12:10", DXCC="K", GQSL="J"),
            dict(qso, CALLSIGN="F5XYZ", AZEIT="12:20", DXCC="F", GQSL="N")])
        run.click_on(run.wait_menu("QSL Management"))
        run.click_on(run.wait_menu("Selection from all QSOs"))
        run.wait_window("QSL_SELECTALL")
        run.click_on(run.wait_menu("QSL print selection"))
        run.click_on(run.wait_menu("All outgoing QSLs"))
        run.wait_dialog("Open")
        self.display.type("qsl_labels.rpt")
        self.display.key("Return")
        # The preview of the labels (two cards to send, the third QSO has none), closed as its
        # window's close box does; the mark step follows.
        run.wait_window("RPPREVIEW", text="VELMAR QSL Printing")
        self.display.close_window("VELMAR QSL Printing")
        run.wait_window("QSL_MARKQSO")
        self.assertTrue(run.wait_window(name="ALLQSLPRINTEDRB")["checked"])
        run.click_on(run.wait_window(name="OKPB"))
        run.wait_gone("the mark dialog", lambda ls: run.window("QSL_MARKQSO", lines=ls))
        self.display.key("ctrl+F4")  # the shell closes its active child
        run.wait_gone("the QSL window", lambda ls: run.window("QSL_SELECTALL", lines=ls))
        self.exit_program(run)
        cards = {r["CALLSIGN"].strip(): r["GQSL"].strip() for r in log_records(self.folder)}
        self.assertEqual({"DL1ABC": "S", "K1ABC": "S", "F5XYZ": "N"}, cards)


class WpxContestLive(StationCase):
    """A WPX contest in CW on 20 m: serial numbers from 599001, prefixes counted once."""

    def test_cw_contacts_get_serials_and_the_live_window_counts_prefixes(self):
        run = self.started()
        self.exit_program(run)
        add_config_section(self.folder, "velmar_contest",
                           {"contestmode": "YES", "contestAutoCalc": "YES",
                            "contestpunkte": "WPX", "contestQSOnr": "YES"})
        rig = start_rig(self, 14025000, "CW")
        set_keys(self.folder, "velmar_cat", rig_keys(rig))
        run = self.started()
        run.click_on(run.wait_menu("Contest Evaluation"))
        run.click_on(run.wait_menu("WPX Contest"))
        run.wait_window("WPXEVAL")
        self.open_entry_by_keyboard(run)
        calls = ("K1ABC", "DL1ABC", "K1XYZ")
        for number, call in enumerate(calls, 1):
            run.wait_for("the rig's CW on 20 m in the entry window",
                         lambda ls: (q := field(run, "QSO_QRG_VAR", ls)) and
                         float(q.replace(",", ".")) == 14.025 and
                         field(run, "QSO_MODE_VAR", ls) == "CW")
            self.display.type(call)
            self.display.key("Tab")
            run.wait_focus("QSO_DATUM_VAR")
            run.wait_for(f"the serial {number} to send",
                         lambda ls: field(run, "QSO_GRPT_VAR", ls) == f"599{number:03d}")
            self.display.key("F4")
            self.saved(run)
        records = log_records(self.folder)
        self.assertEqual([(c, f"599{n:03d}", "CW", 20) for n, c in enumerate(calls, 1)],
                         [(r["CALLSIGN"].strip(), r["GRPT"].strip(), r["MODE"].strip(),
                           int(r["BAND"])) for r in records])
        self.assertEqual(["K1", "DL1", "K1"], [r["WPX"].strip() for r in records])
        # Three QSOs on 20 m, two prefixes: K1 once.
        run.wait_for("the WPX window counting them", lambda ls: field(run, "WPXQ20", ls) == "3" and
                     field(run, "WPXW20", ls) == "2" and field(run, "WPXQSUM", ls) == "3" and
                     field(run, "WPXWSUM", ls) == "2")
        with open(find_file(self.folder, "qsonr.nbr"), "rb") as f:
            self.assertEqual(b"599004 ", f.read())
        self.exit_program(run)


if __name__ == "__main__":
    run_classes(sys.modules[__name__], sys.argv[1:])

