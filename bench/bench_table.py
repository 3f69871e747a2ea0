#!/usr/bin/env python3
"""Runs the benchmarks behind the speed targets and prints one table of them.

Each measure names the benchmark (program and name) it is read from and its target. A program
runs in rounds: where it holds an engine / SQLite pair it runs once per round with one repetition
(so the pair alternates A, B, A, B ... over the rounds, each process on its own); otherwise once
with Google Benchmark's --benchmark_repetitions (its aggregates are printed while it runs). The
figure is the median of the rounds, the spread their lowest and highest; a ratio is taken round
by round. The floor of the scan-shaped jobs, a sequential read of the log's table, is measured
here (warm, 1 MiB reads).

  bench_table.py --build DIR [--records N] [--rounds N] [--growth] [--sizes 100000,...]
                 [--out DIR] [--from DIR] [--write README]
"""
import argparse
import copy
import datetime
import hashlib
import json
import math
import os
import pathlib
import re
import statistics
import subprocess
import sys
import time

MAIN_BEGIN, MAIN_END = "<!-- bench-table begin -->", "<!-- bench-table end -->"
GROWTH_BEGIN, GROWTH_END = "<!-- bench-growth begin -->", "<!-- bench-growth end -->"

# Name parts Google Benchmark adds to a benchmark's own name.
_EXTRA = re.compile(r"^(iterations|repeats|threads|min_time):|^(manual_time|real_time|process_time)$")
_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class Value:
    """One figure of one benchmark: its wall time, its CPU time or a counter.

    `size` is the log size a program that reads VELMAR_BENCH_RECORDS runs at (None: the
    program's sizes are in its benchmarks' arguments); `paired` says the program holds a pair
    that must alternate; `rounds` overrides the number of rounds (a benchmark that alternates
    its own rounds inside runs once)."""

    def __init__(self, program, name, field="real_time", scale=1.0, sized=True, paired=False,
                 rounds=None, family=None):
        self.program, self.name, self.field, self.scale = program, name, field, scale
        self.sized, self.paired, self.rounds = sized, paired, rounds
        self.family = family or name  # what the run's filter names

    def at(self, size):
        return (self.program, size if self.sized else None)

    def read(self, row):
        if self.field in ("real_time", "cpu_time"):
            return row[self.field] * _SCALE[row.get("time_unit", "ns")] * self.scale
        return row[self.field] * self.scale if self.field in row else None


class Floor:
    """The sequential read of the log's table that the scan-shaped jobs are held against."""

    program = "floor"

    def __init__(self, name="qso-award-log", file="LOG.DBF", fraction=1.0):
        self.name, self.file, self.fraction = name, file, fraction
        self.paired, self.rounds, self.sized = False, None, True
        self.family = name

    def at(self, size):
        return ("floor", size)


def s(program, name, field="real_time", **kw):
    return Value(program, name, field, 1.0, **kw)


def us(program, name, field="real_time", **kw):
    return Value(program, name, field, 1e6, **kw)


def counter(program, name, field, **kw):
    return Value(program, name, field, 1.0, **kw)


class Measure:
    """A row: `values` gives one figure per round (one value, or a ratio of two)."""

    def __init__(self, label, target, value, over=None, unit="", digits=2, limit=None):
        self.label, self.target, self.value, self.over = label, target, value, over
        self.unit, self.digits = unit, digits
        self.limit = limit  # (comparison, bound) the figure must meet, for "missed"

    def values(self):
        return [self.value] + ([self.over] if self.over else [])

    def source(self):
        """Where the figure comes from: the program and the benchmarks, as they are named."""
        def named(v):
            if isinstance(v, Floor):
                return "the floor" if v.fraction == 1 else f"{v.fraction:g} × the floor"
            field = "" if v.field in ("real_time",) else f" `{v.field}`"
            return f"`{v.name}`{field}"
        if isinstance(self.value, Floor):
            return "timed by `bench_table.py`"
        said = f"`{self.value.program}` " + named(self.value)
        if self.over is not None:
            said += " ÷ " + named(self.over)
        return said


def pair(program, a, b, field="real_time", **kw):
    return (Value(program, a, field, paired=True, sized=False, **kw),
            Value(program, b, field, paired=True, sized=False, **kw))


def rows_main(records):
    """The measures of the speed targets on the `records`-QSO log (1,000,000 by default)."""
    n = records
    cmp_ = "table_compare_bench"
    seek_w = (Value(cmp_, "BM_SeekLog1Warm_Engine", paired=True),
              Value(cmp_, "BM_SeekLog1Warm_Sqlite", paired=True))
    seek_c = (Value(cmp_, "BM_SeekLog1Cold_Engine", paired=True),
              Value(cmp_, "BM_SeekLog1Cold_Sqlite", paired=True))
    skips = (Value(cmp_, "BM_ThousandSkipsReadingAField_Engine", paired=True),
             Value(cmp_, "BM_ThousandSkipsReadingAField_Sqlite", paired=True))
    # The append and build pairs have their sizes in their arguments: 1M in the programs that
    # copy every column and fork the builds; a smaller log takes table_bulk_bench's 100k
    # (13 fields bound, the build in process, CPU of the process).
    big = n >= 1000000
    app_prog, build_prog = ("table_append_bench", "table_build_bench") if big else \
        ("table_bulk_bench", "table_bulk_bench")
    at = 1000000 if big else 100000
    app = pair(app_prog, f"BM_TableAppendWithThirteenOrders/{at}",
               f"BM_SqliteInsertWithThirteenIndexes/{at}")
    app_cpu = pair(app_prog, f"BM_TableAppendWithThirteenOrders/{at}",
                   f"BM_SqliteInsertWithThirteenIndexes/{at}", "cpu_time")
    build = pair(build_prog, f"BM_TableBuildThirteenOrders/{at}",
                 f"BM_SqliteCreateThirteenIndexes/{at}")
    build_cpu = pair(build_prog, f"BM_TableBuildThirteenOrders/{at}",
                     f"BM_SqliteCreateThirteenIndexes/{at}", "cpu_s" if big else "cpu_time")
    size = f"{at // 1000}k" if at < 1000000 else "1M"
    log = f"{n // 1000}k" if n < 1000000 else f"{n / 1e6:g}M"
    cpu = "CPU of all threads" if big else "CPU of the process"
    dxcc = s("awards_evaluation_bench", "BM_DxccNew/band_item:1/lotw:0")
    search = s("log_search_bench", "BM_RemarksFullPassWarm")
    export = s("log_export_bench", "BM_Export100000MarkedAsAdif")
    merge = s("log_export_bench", "BM_Merge100000NewOnlyWithQslChecks")
    refresh = s("maintenance_refresh_bench", "BM_RefreshWholeLog/100000/0", sized=False)
    refresh_1m = s("maintenance_refresh_bench", "BM_RefreshWholeLog/1000000/0", sized=False)
    imp = counter("import_adif_merge_bench", "BM_ImportAdif100000IntoLogAndMerge", "import_s",
                  rounds=1)
    floor = Floor()
    rows = [
        Measure(f"append {size} QSOs with 13 orders ÷ SQLite, wall", "≤ 0.5", *app,
                limit=("<=", 0.5)),
        Measure(f"append {size} QSOs with 13 orders ÷ SQLite, {cpu}",
                "≤ 0.5", *app_cpu, limit=("<=", 0.5)),
        Measure(f"build 13 orders of the {size} log ÷ SQLite, wall", "≤ 0.2", *build,
                limit=("<=", 0.2)),
        Measure(f"build 13 orders of the {size} log ÷ SQLite, CPU of all threads", "≤ 0.4",
                *build_cpu, limit=("<=", 0.4)),
        Measure("exact seek in log1, warm ÷ SQLite", "≤ 0.5", *seek_w, limit=("<=", 0.5)),
        Measure("exact seek in log1, cold ÷ SQLite, the two sides' seeks in turn (the mean of "
                "3,000 each)", "≤ 1.0",
                counter(cmp_, "BM_SeekLog1Cold_Alternating", "ratio", paired=True),
                limit=("<=", 1.0)),
        Measure("exact seek in log1, cold ÷ SQLite, each side's 3,000 seeks in a run of its own",
                "—", *seek_c),
        Measure("1,000 skips reading a field ÷ SQLite", "≤ 0.5", *skips, limit=("<=", 0.5)),
        Measure("exact seek in log1, warm, engine", "—", us(cmp_, "BM_SeekLog1Warm_Engine",
                                                             paired=True), unit=" µs"),
    ]
    if big:  # the memory of the forked builds (3M, the engine alone)
        rows += [
            Measure("peak memory of the 3M build above its start", "≤ +256 MB",
                    counter("table_build_bench", "BM_TableBuildThirteenOrders/3000000",
                            "peak_MB", sized=False), unit=" MB", digits=0,
                    limit=("<=", 256)),
            Measure("peak memory of the 1M build above its start", "—",
                    counter("table_build_bench", "BM_TableBuildThirteenOrders/1000000",
                            "peak_MB", paired=True, sized=False), unit=" MB", digits=0),
        ]
    rows.append(Measure("`SRCH_DXC`, one call of 100,000 mixed calls", "< 1 µs",
                        counter("radio_srch_dxc_bench", "BM_SrchDxc", "us_per_call",
                                sized=False), unit=" µs", limit=("<", 1.0)))
    for label, name in WINDOWS:
        rows += window_rows(label, name)
    rows += [
        Measure("DXCC evaluation \"New\", Mixed, all bands", "< 0.3 s", dxcc, unit=" s",
                limit=("<", 0.3)),
        Measure("refresh of a whole log (100k, the benchmark's size)", "< 2 s (1M < 20 s)",
                refresh, unit=" s", digits=1, limit=("<", 2.0)),
        Measure("refresh of the whole 1M log", "< 20 s", refresh_1m, unit=" s", digits=1,
                limit=("<", 20.0)),
        Measure(f"merge of 100,000 QSOs into the {log} log (new only, QSL checks)", "< 2 s", merge,
                unit=" s", limit=("<", 2.0)),
        Measure("peak memory of that merge above its start", "—",
                counter("log_export_bench", "BM_Merge100000NewOnlyWithQslChecks", "peak_MB"),
                unit=" MB", digits=0),
        Measure(f"ADIF import of 100,000 QSOs into the {log} log, its run and merge (the median "
                "of the benchmark's own three rounds)", "< 5 s",
                counter("import_adif_merge_bench", "BM_ImportAdif100000IntoLogAndMerge",
                        "engine_s", rounds=1), unit=" s", limit=("<", 5.0)),
        Measure("that import and merge ÷ SQLite inserting the same rows into the same log (the "
                "benchmark's own alternated rounds)", "≤ 1.5",
                counter("import_adif_merge_bench", "BM_ImportAdif100000IntoLogAndMerge", "ratio",
                        rounds=1), limit=("<=", 1.5)),
        Measure(f"floor: sequential read of the {log} log's table (LOG.DBF), warm", "—", floor,
                unit=" s", digits=3),
        Measure("search over all QSOs (remarks \"*IOTA*\") ÷ floor", "≤ 3", search, floor,
                limit=("<=", 3)),
        Measure("DXCC evaluation ÷ floor", "≤ 3", dxcc, floor, limit=("<=", 3)),
        Measure("ADIF export of 100,000 marked QSOs ÷ floor", "≤ 3", export, floor,
                limit=("<=", 3)),
        Measure("ADIF import run of 100,000 QSOs (without its merge; the median of the "
                "benchmark's own three rounds) ÷ floor", "≤ 3", imp,
                floor, limit=("<=", 3)),
        Measure("merge of 100,000 QSOs ÷ floor", "≤ 3", merge, floor, limit=("<=", 3)),
        Measure("refresh of the 100k log ÷ a tenth of the floor", "≤ 3", refresh,
                Floor(fraction=0.1), limit=("<=", 3)),
    ]
    return rows


# The windows of shell_window_open_bench by the names of its captures; a capture not named here
# is shown by its own name.
WINDOW_PROGRAM, WINDOW_FAMILY = "shell_window_open_bench", "BM_OpenWindowFromMenu"
WINDOWS = [("QSO entry window", "QsoEntry"), ("log editor", "LogEditor"),
           ("search window", "LogSearch"), ("ADIF import window", "ImportAdif"),
           ("DXCC award start window", "DxccAwardStart"), ("incoming QSL window", "IncomingQsl"),
           ("outgoing QSL window", "OutgoingQsl")]


def window_rows(label, name):
    return [Measure(f"{label}, {which} open in the real program (menu to first paint)", "< 20 ms",
                    counter(WINDOW_PROGRAM, f"{WINDOW_FAMILY}/{name}", f"{which}_ms",
                            family=WINDOW_FAMILY), unit=" ms", digits=1, limit=("<", 20))
            for which in ("first", "second")]


def more_windows(rows, runs, size):
    """The rows of the window captures the run found beyond WINDOWS, after the last window."""
    known = {f"{WINDOW_FAMILY}/{name}" for _, name in WINDOWS}
    found = sorted(n for n in runs.results.get((WINDOW_PROGRAM, size), {})
                   if n.startswith(WINDOW_FAMILY + "/") and n not in known)
    at = max((i for i, m in enumerate(rows) if m.value.program == WINDOW_PROGRAM), default=None)
    if at is None:
        return rows
    extra = [m for n in found for m in window_rows(n.split("/", 1)[1], n.split("/", 1)[1])]
    for m in extra:
        m.value.size = size
    return rows[:at + 1] + extra + rows[at + 1:]


def rows_growth():
    """(label, value per size, or the values at the sizes a program's arguments fix)."""
    bulk, build, app = "table_bulk_bench", "table_build_bench", "table_append_bench"
    appended = "BM_TableAppendWithThirteenOrders/"
    return [
        ("append with 13 orders, engine (`table_append_bench`)",
         {100000: s(app, appended + "100000", sized=False),
          300000: s(app, appended + "300000", sized=False),
          1000000: s(app, appended + "1000000", paired=True, sized=False),
          3000000: s(app, appended + "3000000", sized=False)}, " s"),
        ("exact seek in log1, warm, one seek (`table_compare_bench`)",
         us("table_compare_bench", "BM_SeekLog1Warm_Engine", paired=True), " µs"),
        ("exact seek in log1, cold, one seek (`table_compare_bench`)",
         us("table_compare_bench", "BM_SeekLog1Cold_Engine", paired=True), " µs"),
        ("build 13 orders, in process (`table_bulk_bench`)",
         {100000: s(bulk, "BM_TableBuildThirteenOrders/100000", sized=False),
          1000000: s(bulk, "BM_TableBuildThirteenOrders/1000000", sized=False)}, " s"),
        ("build 13 orders, forked child (`table_build_bench`)",
         {1000000: s(build, "BM_TableBuildThirteenOrders/1000000", paired=True, sized=False),
          3000000: s(build, "BM_TableBuildThirteenOrders/3000000", sized=False)}, " s"),
        ("peak memory of that build", {
            1000000: counter(build, "BM_TableBuildThirteenOrders/1000000", "peak_MB",
                             paired=True, sized=False),
            3000000: counter(build, "BM_TableBuildThirteenOrders/3000000", "peak_MB",
                             sized=False)}, " MB"),
        ("DXCC evaluation \"New\", Mixed, all bands (`awards_evaluation_bench`)",
         s("awards_evaluation_bench", "BM_DxccNew/band_item:1/lotw:0"), " s"),
        ("search over all QSOs, remarks (`log_search_bench`)",
         s("log_search_bench", "BM_RemarksFullPassWarm"), " s"),
    ]


def growth_values(sizes):
    """[(label, {size: Value}, unit)] with only the sizes asked for."""
    out = []
    for label, spec, unit in rows_growth():
        at = spec if isinstance(spec, dict) else {n: copy.copy(spec) for n in sizes}
        out.append((label, {n: v for n, v in at.items() if n in sizes}, unit))
    return out


def base_name(name):
    return "/".join(p for p in name.split("/") if not _EXTRA.search(p))


def holds(out, names, reps):
    """Whether an earlier run left `out` with `reps` good rounds of every name (so a run broken
    off can go on with the same --out)."""
    try:
        rows = json.loads(out.read_text()).get("benchmarks", [])
    except (OSError, ValueError):
        return False
    good = {}
    for b in rows:
        if b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred"):
            good[base_name(b["name"])] = good.get(base_name(b["name"]), 0) + 1
    return all(sum(k for b, k in good.items() if b == n or b.startswith(n + "/")) >= reps
               for n in names)


class Runs:
    """Runs the programs and keeps their rounds: results[(program, size)][name] = [rows]."""

    def __init__(self, build, out, rounds, records):
        self.build, self.out, self.rounds, self.records = build, out, rounds, records
        self.results = {}

    def env(self, size):
        e = dict(os.environ)
        e["VELMAR_BENCH_RECORDS"] = str(size or self.records)
        return e

    def data_root(self):
        root = os.environ.get("VELMAR_BENCH_DATA")
        return pathlib.Path(root) if root else pathlib.Path(self.build) / "bench" / "bench-data"

    def run_program(self, program, size, names, paired, rounds):
        label = f"{program} at {size or 'its own sizes'}"
        pattern = "^(" + "|".join(sorted(names)) + ")(/|$)"
        passes = [(r, 1) for r in range(rounds)] if paired else [(0, rounds)]
        mode = "paired" if paired else "single"
        # The file is named for what it holds, so that runs of other benchmarks of the program
        # (its other sizes) leave it alone.
        digest = hashlib.sha1("|".join(sorted(names)).encode()).hexdigest()[:8]
        for r, reps in passes:
            out = self.out / f"{program}-{size or 'args'}-{mode}-{digest}-{r}.json"
            kept = [f for f in self.out.glob(f"{program}-{size or 'args'}-{mode}-*.json")
                    if f.stem.split("-")[-1] == str(r) and holds(f, names, reps)]
            if kept:
                print(f"kept {kept[0].name}", file=sys.stderr)
                continue
            print(f"running {label} ({'round ' + str(r + 1) if paired else f'{reps} rounds'}):"
                  f" {pattern}", file=sys.stderr, flush=True)
            cmd = [str(pathlib.Path(self.build) / "bench" / program),
                   f"--benchmark_filter={pattern}", f"--benchmark_repetitions={reps}",
                   f"--benchmark_out={out}", "--benchmark_out_format=json"]
            # Its own report goes with the progress; standard output keeps the table alone.
            subprocess.run(cmd, env=self.env(size), check=False, stdout=sys.stderr)

    def settle(self, floor, size):
        """Drops the table from the file cache and reads it back whole, before any run: how the
        cache came to hold a file (read whole, or page by page) changes what every later read of
        it costs, so the scans and the floor find it alike whatever ran on the machine before."""
        path = self.data_root() / f"{floor.name}-{size or self.records}" / floor.file
        if not path.exists():
            return
        with open(path, "rb", buffering=0) as f:
            os.fdatasync(f.fileno())
            os.posix_fadvise(f.fileno(), 0, 0, os.POSIX_FADV_DONTNEED)
            buf = bytearray(1 << 20)
            while f.readinto(buf):
                pass

    def run_floor(self, floor, size, rounds):
        """Times a warm sequential read of the table (one untimed read first)."""
        path = self.data_root() / f"{floor.name}-{size or self.records}" / floor.file
        out = self.out / f"floor-{size or self.records}-single-0.json"
        if not path.exists():
            print(f"no {path}: the floor is not measured", file=sys.stderr)
            return
        buf = bytearray(1 << 20)

        def read():
            with open(path, "rb", buffering=0) as f:
                while f.readinto(buf):
                    pass
        read()
        rows = []
        for r in range(rounds):
            start = time.perf_counter()
            read()
            rows.append({"name": "sequential_read", "run_type": "iteration",
                         "repetition_index": r, "real_time": time.perf_counter() - start,
                         "time_unit": "s", "bytes": path.stat().st_size})
        out.write_text(json.dumps({"benchmarks": rows}))

    def run(self, values):
        """Runs every program the values need, each once per (program, size, pairing)."""
        todo, floors = {}, {}
        for v in values:
            program, size = v.at(v.size)
            key = (program, size, v.paired, v.rounds or self.rounds)
            todo.setdefault(key, set()).add(v.family)
            if isinstance(v, Floor):
                floors[size] = v
        for size, floor in floors.items():
            self.settle(floor, size)
        # The floor last of all on its size, so the other runs' files do not push it out.
        for (program, size, paired, rounds), names in sorted(
                todo.items(), key=lambda kv: (kv[0][0] == "floor", str(kv[0]))):
            if program == "floor":
                self.run_floor(floors[size], size, rounds)
            else:
                self.run_program(program, size, names, paired, rounds)

    def load(self):
        # A benchmark's rows of one round come from the newest file that holds them.
        newest = {}
        for f in sorted(self.out.glob("*-*.json"), key=lambda f: f.stat().st_mtime):
            parts = f.stem.split("-")
            if len(parts) < 4:
                continue
            program, size, mode, r = parts[0], parts[1], parts[2], parts[-1]
            size = None if size == "args" else int(size)
            try:
                doc = json.loads(f.read_text())
            except (OSError, ValueError):
                continue
            rows = {}
            for b in doc.get("benchmarks", []):
                if b.get("run_type", "iteration") == "iteration":
                    rows.setdefault(base_name(b["name"]), []).append(b)
            for name, found in rows.items():
                newest[(program, size, mode, name, r)] = found
        for (program, size, _, name, r), found in sorted(
                newest.items(), key=lambda kv: [str(x) for x in kv[0][:4]] + [int(kv[0][4])]):
            self.results.setdefault((program, size), {}).setdefault(name, []).extend(found)

    def rounds_of(self, v):
        """The figure of each round, by repetition, for one value."""
        size = v.size if v.sized else None
        if isinstance(v, Floor):
            rows = self.results.get(("floor", size), {}).get("sequential_read", [])
            return [r["real_time"] * v.fraction for r in rows]
        rows = self.results.get((v.program, size), {}).get(v.name, [])
        return [x for x in (None if r.get("error_occurred") else v.read(r) for r in rows)
                if x is not None]


def figure(m, runs):
    """(median, lowest, highest) of a measure, or None when it did not run."""
    a = runs.rounds_of(m.value)
    if not a:
        return None
    if m.over is None:
        return statistics.median(a), min(a), max(a)
    b = runs.rounds_of(m.over)
    if not b:
        return None
    if isinstance(m.over, Floor) or len(b) != len(a):
        # Against the floor (or runs of other counts): each round over the floor's median.
        fb = statistics.median(b)
        ratios = [x / fb for x in a]
    else:
        ratios = [x / y for x, y in zip(a, b)]
    return statistics.median(ratios), min(ratios), max(ratios)


def seconds(x):
    """A time in seconds in the unit that reads best."""
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if x >= scale:
            return f"{x / scale:.3g} {unit}"
    return f"{x * 1e9:.3g} ns"


def sides(m, runs):
    """The medians of a ratio's two sides, as a note beside it."""
    def median_s(v):
        a = runs.rounds_of(v)
        if not a:
            return "—"
        if isinstance(v, Floor) or v.field in ("real_time", "cpu_time") or v.field.endswith("_s"):
            return seconds(statistics.median(a) / (1.0 if isinstance(v, Floor) else v.scale))
        return f"{statistics.median(a):.3g}"
    if isinstance(m.over, Floor):
        return f" ({median_s(m.value)})"
    return f" ({median_s(m.value)} ÷ {median_s(m.over)})"


def rounds(m, runs):
    """How many rounds a measure's own benchmark ran."""
    return len(runs.rounds_of(m.value))


def fmt(x, digits, unit=""):
    if x is None:
        return "—"
    if abs(x) >= 1000:
        return f"{x:,.0f}{unit}"
    return f"{x:.{digits}f}{unit}"


def missed(m, med):
    if not m.limit:
        return False
    op, bound = m.limit
    return not (med <= bound if op == "<=" else med < bound)


def table_main(rows, runs, date):
    lines = ["| measure | target | figure | spread | date |", "|---|---|---|---|---|"]
    for m in rows:
        f = figure(m, runs)
        if f is None:
            lines.append(f"| {m.label}: {m.source()} | {m.target} | (not run) | — | {date} |")
            continue
        med, lo, hi = f
        unit = "" if m.over else m.unit
        shown = fmt(med, m.digits, unit) + (sides(m, runs) if m.over else "") + \
            (" — missed" if missed(m, med) else "")
        spread = f"{fmt(lo, m.digits)}–{fmt(hi, m.digits)}" if rounds(m, runs) > 1 else \
            "— (one run)"
        lines.append(f"| {m.label}: {m.source()} | {m.target} | {shown} | {spread} | {date} |")
    return "\n".join(lines)


def size_name(n):
    return f"{n // 1000:,}k" if n < 1000000 else f"{n / 1e6:g}M"


def table_growth(growth, sizes, runs, date):
    head = " | ".join(size_name(n) for n in sizes)
    lines = [f"| measure | {head} | growth: exponent k of n^k (n log n or log n) | date |",
             "|---|" + "---|" * len(sizes) + "---|---|"]
    for label, at, unit in growth:
        cells, points = [], []
        for n in sizes:
            v = at.get(n)
            a = runs.rounds_of(v) if v else []
            if not a:
                cells.append("—")
                continue
            med = statistics.median(a)
            points.append((n, med))
            cells.append(f"{fmt(med, 3 if med < 10 else 1, unit)} ({fmt(min(a), 3 if med < 10 else 1)}–"
                         f"{fmt(max(a), 3 if med < 10 else 1)})")
        slope = "—"
        if len(points) >= 2 and points[0][1] > 0:
            (n0, t0), (n1, t1) = points[0], points[-1]
            k = math.log(t1 / t0) / math.log(n1 / n0)
            # One operation (a seek) is held against log n, a whole run against n log n; memory
            # against nothing.
            each = "one seek" in label
            ref = (0 if each else 1) + math.log(math.log(n1) / math.log(n0)) / math.log(n1 / n0)
            held = "" if unit == " MB" else f" ({'log n' if each else 'n log n'}: {ref:.2f})"
            slope = f"{k:.2f}{held}, {size_name(n0)}–{size_name(n1)}"
        lines.append(f"| {label} | " + " | ".join(cells) + f" | {slope} | {date} |")
    return "\n".join(lines)


def write_between(readme, begin, end, text):
    body = readme.read_text()
    if begin not in body or end not in body:
        sys.exit(f"{readme} has no {begin} … {end}")
    head, rest = body.split(begin, 1)
    _, tail = rest.split(end, 1)
    readme.write_text(f"{head}{begin}\n{text}\n{end}{tail}")


def describe(rounds, cpus, loads, log):
    """The run's conditions; `loads` the load averages seen at the starts and ends of its runs."""
    lo, hi = min(loads), max(loads)
    load = f"{lo:.0f}" if round(lo) == round(hi) else f"{lo:.0f} to {hi:.0f}"
    return (f"{log}Release, {rounds} rounds, on cores {cpus or 'all'} of {os.cpu_count()}, load "
            f"average {load} (the machine's, other work included); figure = median of the "
            "rounds, spread = lowest–highest round")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--records", type=int, default=1000000)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--growth", action="store_true", help="the growth table, not the targets")
    ap.add_argument("--sizes", default="100000,300000,1000000,3000000")
    ap.add_argument("--out", help="keep the benchmarks' JSON here (default: a fresh folder)")
    ap.add_argument("--from", dest="from_", help="print from the JSON of an earlier --out")
    ap.add_argument("--write", help="also write the table into this README")
    ap.add_argument("--cpus", default=os.environ.get("BENCH_CPUS", ""))
    ap.add_argument("--only", default=os.environ.get("BENCH_ONLY", ""),
                    help="run these programs only (comma-separated; the floor is \"floor\")")
    args = ap.parse_args()
    if args.rounds < 1:
        sys.exit("--rounds must be 1 or more")

    out = pathlib.Path(args.from_ or args.out or
                       pathlib.Path(args.build) / "bench" / "results" /
                       datetime.datetime.now().strftime("%Y%m%d-%H%M%S"))
    out.mkdir(parents=True, exist_ok=True)
    runs = Runs(args.build, out, args.rounds, args.records)
    sizes = sorted(int(x) for x in args.sizes.split(",") if x)
    if args.growth:
        growth = growth_values(sizes)
        values = []
        for _, at, _ in growth:
            for n, v in at.items():
                v.size = n
                values.append(v)
    else:
        rows = rows_main(args.records)
        values = [v for m in rows for v in m.values()]
        for v in values:
            v.size = args.records
    if args.only:
        wanted = set(args.only.split(","))
        values = [v for v in values if v.program in wanted]
    # The conditions of every run into this folder, kept beside its results.
    kept = out / "conditions.json"
    try:
        cond = json.loads(kept.read_text())
    except (OSError, ValueError):
        cond = {"loads": [], "cpus": args.cpus, "rounds": args.rounds, "date": None}
    if not args.from_:
        cond["loads"].append(os.getloadavg()[0])
        runs.run(values)
        cond["loads"].append(os.getloadavg()[0])
        cond.update(cpus=args.cpus, rounds=args.rounds,
                    date=datetime.date.today().isoformat())
        kept.write_text(json.dumps(cond))
    runs.load()
    if not args.growth:
        rows = more_windows(rows, runs, args.records)
    date = cond["date"] or datetime.date.today().isoformat()
    note = describe(cond["rounds"], cond["cpus"], cond["loads"] or [os.getloadavg()[0]],
                    "" if args.growth else f"On the {args.records:,}-QSO log; ")
    if args.growth:
        text = table_growth(growth, sizes, runs, date)
        begin, end = GROWTH_BEGIN, GROWTH_END
    else:
        text = table_main(rows, runs, date)
        begin, end = MAIN_BEGIN, MAIN_END
    print(text)
    print(f"\n{note}; results in {out}")
    if args.write:
        write_between(pathlib.Path(args.write), begin, end, f"{text}\n\n{note}.")


if __name__ == "__main__":
    main()
