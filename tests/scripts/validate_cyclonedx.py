"""Validates CycloneDX 1.6 JSON documents with cyclonedx-python-lib's strict validator, which also
refuses members that the schema does not know: prints each document's fault and exits with 1 if any
has one.
    python3 validate_cyclonedx.py DOCUMENT...
"""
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
        print(f"{path}: {fault}")
sys.exit(1 if faulty else 0)
