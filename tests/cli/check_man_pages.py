"""Checks the manual pages: groff formats them without a warning, and every option a program's
own help names is in its page.

    check_man_pages.py DOCS_DIR DIMCHAIN NIMBOR
"""
import re
import subprocess
import sys

docs, dimchain, nimbor = sys.argv[1:4]
failures = []


def page_text(name):
    path = "%s/%s.1" % (docs, name)
    result = subprocess.run(["groff", "-man", "-ww", "-z", "-K", "utf8", "-Tutf8", path],
                            capture_output=True, text=True)
    if result.returncode != 0 or result.stderr:
        failures.append("%s: groff: %s" % (path, result.stderr.strip() or result.returncode))
    with open(path, encoding="utf-8") as source:
        return source.read().replace("\\-", "-")


def help_words(program, *args):
    result = subprocess.run([program, *args], capture_output=True, text=True)
    return set(re.findall(r"--[a-z]+", result.stdout + result.stderr)), result.stdout + result.stderr


for name, program, args, commands in [
    ("dimchain", dimchain, ["--help"], ["calc", "report", "analyse"]),
    ("nimbor", nimbor, ["--help"], ["fit", "info", "help", "--library", "--script"]),
]:
    text = page_text(name)
    options, shown = help_words(program, *args)
    if not shown.strip():
        failures.append("%s --help printed nothing" % program)
    for word in sorted(options) + commands:
        if not re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(word), text):
            failures.append("%s.1 does not name %s" % (name, word))

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
