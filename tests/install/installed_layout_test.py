#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks what a user of the installed system meets:
every file in its place, the links in bin/ leading into the host's folder, no run path into the
build or source tree, the installed host loading its own automation library and giving the same
answers as the built one, and the desktop files as the desktop's own tools read them."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None
HOST_DIR = "lib/nimbor"

# (path under the prefix, what it must be: "file", "dir" or "link:<target under the prefix>")
LAYOUT = [
    ("bin/nimbor", "link:lib/nimbor/nimbor"),
    ("lib/nimbor/nimbor", "file"),
    ("lib/nimbor/libNimborAPI5.so", "file"),
    ("lib/nimbor/libdimchain.so", "file"),
    ("lib/nimbor/Toler_calc.lat", "file"),
    ("lib/nimbor/dimchain_help", "dir"),
    ("lib/nimbor/dimchain_help/dimchain.hhp", "file"),
    ("lib/nimbor/dimchain_help/index.html", "file"),
    ("share/applications/nimbor.desktop", "file"),
    ("share/mime/packages/dimchain.xml", "file"),
    ("share/icons/hicolor/scalable/apps/nimbor.svg", "file"),
    ("share/icons/hicolor/scalable/mimetypes/application-x-dimchain-calc.svg", "file"),
    ("share/man/man1/nimbor.1", "file"),
    ("share/doc/dimchain/examples/stepped_shaft.dxf", "file"),
    ("share/doc/dimchain/examples/demo.script", "file"),
]
COMMAND_LINE_LAYOUT = [
    ("bin/dimchain", "link:lib/nimbor/dimchain"),
    ("lib/nimbor/dimchain", "file"),
]


def clean_environment():
    """The environment of a user's shell: nothing that points the loader at the build."""
    env = dict(os.environ)
    for name in ("LD_LIBRARY_PATH", "LD_PRELOAD"):
        env.pop(name, None)
    return env


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, env=clean_environment(),
                          **kwargs)


def is_elf(path):
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def run_paths(path):
    """The RPATH and RUNPATH entries of an ELF file."""
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True,
                         check=True).stdout
    paths = []
    for line in out.splitlines():
        if "(RPATH)" in line or "(RUNPATH)" in line:
            value = line.split("[", 1)[1].rsplit("]", 1)[0]
            paths.extend(value.split(":"))
    return paths


class InstalledLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="dimchain-install-")
        cls.prefix = os.path.join(cls.scratch, "usr")
        cls.install = run(["cmake", "--install", ARGS.build_dir, "--prefix", cls.prefix])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.install.returncode, 0, self.install.stdout + self.install.stderr)

    def under_prefix(self, relative):
        return os.path.join(self.prefix, relative)

    def layout(self):
        return LAYOUT + (COMMAND_LINE_LAYOUT if ARGS.with_command_line_program == "1" else [])

    def test_every_part_is_in_its_place(self):
        for relative, kind in self.layout():
            with self.subTest(path=relative):
                path = self.under_prefix(relative)
                if kind.startswith("link:"):
                    self.assertTrue(os.path.islink(path), "not a link")
                    # Relative, so that it holds in a package's staging folder and under any prefix.
                    self.assertFalse(os.path.isabs(os.readlink(path)), os.readlink(path))
                    self.assertEqual(os.path.realpath(path),
                                     os.path.realpath(self.under_prefix(kind[5:])))
                elif kind == "dir":
                    self.assertTrue(os.path.isdir(path))
                else:
                    self.assertTrue(os.path.isfile(path) and not os.path.islink(path))

    def test_help_book_is_the_one_the_build_has(self):
        built = sorted(os.listdir(os.path.join(ARGS.runtime_dir, "dimchain_help")))
        installed = sorted(os.listdir(self.under_prefix(HOST_DIR + "/dimchain_help")))
        self.assertEqual(installed, built)

    def test_manual_pages_the_sources_have_are_installed(self):
        for page in ("nimbor.1", "dimchain.1"):
            with self.subTest(page=page):
                self.assertEqual(
                    os.path.isfile(self.under_prefix("share/man/man1/" + page)),
                    os.path.isfile(os.path.join(ARGS.source_dir, "docs", page)))

    def test_no_run_path_leads_out_of_the_installed_tree(self):
        checked = 0
        for folder, _, files in os.walk(self.prefix):
            for name in files:
                path = os.path.join(folder, name)
                if os.path.islink(path) or not is_elf(path):
                    continue
                checked += 1
                for entry in run_paths(path):
                    with self.subTest(file=os.path.relpath(path, self.prefix), entry=entry):
                        self.assertTrue(entry.startswith("$ORIGIN"), entry)
        self.assertGreaterEqual(checked, 3, "the programs and libraries were not found")

    def test_installed_host_loads_its_own_automation_library(self):
        host = self.under_prefix("bin/nimbor")
        env = clean_environment()
        env["LD_TRACE_LOADED_OBJECTS"] = "1"
        out = subprocess.run([host], capture_output=True, text=True, env=env).stdout
        expected = os.path.realpath(self.under_prefix(HOST_DIR + "/libNimborAPI5.so"))
        found = [line for line in out.splitlines() if "libNimborAPI5.so" in line]
        self.assertEqual(len(found), 1, out)
        self.assertEqual(os.path.realpath(found[0].split("=>")[1].split("(")[0].strip()),
                         expected)
        self.assertNotIn("not found", out)

    def test_installed_library_finds_everything_it_links(self):
        library = self.under_prefix(HOST_DIR + "/libdimchain.so")
        out = run(["ldd", library]).stdout
        self.assertNotIn("not found", out)

    def test_installed_host_answers_as_the_built_one(self):
        drawing = os.path.join(ARGS.source_dir, "samples", "stepped_shaft.dxf")
        built = os.path.join(ARGS.runtime_dir, "nimbor")
        for args in (["info", drawing], ["fit", "H7", "25"]):
            with self.subTest(args=args):
                # Run from elsewhere: nothing is found through the working directory.
                installed = run([self.under_prefix("bin/nimbor")] + args, cwd=self.scratch)
                reference = run([built] + args, cwd=self.scratch)
                self.assertEqual(installed.returncode, 0, installed.stderr)
                self.assertEqual(reference.returncode, 0, reference.stderr)
                self.assertTrue(installed.stdout.strip())
                self.assertEqual(installed.stdout, reference.stdout)

    def test_installed_command_line_program_runs(self):
        if ARGS.with_command_line_program != "1":
            self.skipTest("this build has no dimchain command")
        result = run([self.under_prefix("bin/dimchain"), "--help"], cwd=self.scratch)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_desktop_entry_is_valid_and_its_icon_installed(self):
        entry = self.under_prefix("share/applications/nimbor.desktop")
        result = run(["desktop-file-validate", entry])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(entry, encoding="utf-8") as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(fields["Exec"].split()[0], "nimbor")
        self.assertIn("image/vnd.dxf", fields["MimeType"].split(";"))
        self.assertTrue(os.path.isfile(self.under_prefix(
            "share/icons/hicolor/scalable/apps/" + fields["Icon"] + ".svg")))

    def test_calculation_files_get_their_type(self):
        mime = self.under_prefix("share/mime")
        result = run(["update-mime-database", mime])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
            globs = [line.strip().split(":")[1:] for line in f if not line.startswith("#")]
        self.assertIn(["application/x-dimchain-calc", "*.clc"], globs)
        with open(os.path.join(mime, "icons"), encoding="utf-8") as f:
            icons = f.read().split()
        self.assertIn("application/x-dimchain-calc:application-x-dimchain-calc", icons)
        self.assertTrue(os.path.isfile(self.under_prefix(
            "share/icons/hicolor/scalable/mimetypes/application-x-dimchain-calc.svg")))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--runtime-dir", required=True)
    parser.add_argument("--with-command-line-program", default="0")
    ARGS, rest = parser.parse_known_args()
    for name in ("build_dir", "source_dir", "runtime_dir"):
        setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
