"""Validates CycloneDX 1.6 JSON documents with cyclonedx-python-lib's strict validator, which also
refuses members that the schema does not know: prints, for each document that has one, its name and
its first fault (where in the document, and what), and exits with 1 if any has one.
    python3 validate_cyclonedx.py DOCUMENT...
"""
import os
import sys

from cyclonedx.schema import SchemaVersion
from cyclonedx.validation.json import JsonStrictValidator

validator = JsonStrictValidator(SchemaVersion.V1_6)
faulty = 0
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as document:
        fault = validator.validate_str(document.read())
    if fault is not None:
        faulty += 1
        # The fault's own account holds the whole schema: its place and message are what say it.
        error = getattr(fault, "data", None)
        where = getattr(error, "json_path", "")
        said = getattr(error, "message", str(fault))
        print(f"{os.path.basename(path)}: at {where}: {said}")
sys.exit(1 if faulty else 0)
