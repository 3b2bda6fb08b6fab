"""Prints a JSON document one value a line, as its path and its JSON text separated by a tab:
contributions.rows.0.share<TAB>36.62668253822909. Numbers keep their shortest form, which reads
back as the same double.

    json_flat.py DOCUMENT
"""
import json
import sys


def flatten(value, path):
    if isinstance(value, dict):
        for key, item in value.items():
            flatten(item, path + [key])
    elif isinstance(value, list):
        for index, item in enumerate(value):
            flatten(item, path + [str(index)])
    else:
        print("%s\t%s" % (".".join(path), json.dumps(value, ensure_ascii=False)))


with open(sys.argv[1], encoding="utf-8") as document:
    flatten(json.load(document), [])
