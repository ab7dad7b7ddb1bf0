#!/usr/bin/env python3
"""The level schema kept in step with the level loader.

Every level file of the folder must validate against the schema, and every
refusal case of tests/content/level_refusals.json (the loader's own test
reads the same file) must be refused by it, unless the case says why it is
beyond a schema: then the schema must accept it, so the note stays true.
Usage: level_schema_test.py LEVELS_DIR REFUSALS_JSON
"""
import glob
import json
import os
import sys

import jsonschema


def main():
    levels_dir, refusals_path = sys.argv[1], sys.argv[2]
    with open(os.path.join(levels_dir, "level.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failures = []

    levels = sorted(glob.glob(os.path.join(levels_dir, "level_*.json")))
    if not levels:
        failures.append(f"{levels_dir}: no level files")
    for path in levels:
        with open(path, encoding="utf-8") as f:
            level = json.load(f)
        for error in validator.iter_errors(level):
            failures.append(f"{os.path.basename(path)}: refused by the schema: {error.message}")

    with open(refusals_path, encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    for case in cases:
        what = case["what"]
        try:
            document = json.loads(case["text"])
            refused = not validator.is_valid(document)
        except json.JSONDecodeError:
            refused = True
            document = None
        beyond = case.get("beyondSchema")
        if beyond is None and not refused:
            failures.append(f"refusal case '{what}': the loader refuses it, the schema accepts it")
        if beyond is not None and document is not None and refused:
            failures.append(f"refusal case '{what}': said to be beyond the schema, "
                            "but the schema refuses it")

    for line in failures:
        print(line)
    print(f"{len(levels)} levels and {len(cases)} refusal cases checked, "
          f"{len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
