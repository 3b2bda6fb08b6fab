"""Validates a JSON document against a JSON Schema (python3-jsonschema, draft 2020-12).

    check_json.py SCHEMA DOCUMENT    exits with 0 when valid, else prints why and exits with 1
"""
import json
import sys

import jsonschema

with open(sys.argv[1], encoding="utf-8") as schema_file:
    schema = json.load(schema_file)
with open(sys.argv[2], encoding="utf-8") as document_file:
    document = json.load(document_file)
validator = jsonschema.Draft202012Validator(schema)
jsonschema.Draft202012Validator.check_schema(schema)
errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
for error in errors:
    print("%s: %s" % ("/".join(str(p) for p in error.path), error.message))
sys.exit(1 if errors else 0)
