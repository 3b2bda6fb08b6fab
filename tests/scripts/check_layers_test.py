"""The layer check on small trees with a table of their own."""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_layers  # noqa: E402

TABLE = """# Layers

| target | kind | folders | owns | may use |
|---|---|---|---|---|
| `contract` | interface | `host/api.h` | the contract | standard library |
| `base` | static | `base/` | files | POSIX |
| `engine` | static | `engine/` | numbers | `base` |
| `host` | static | `host/` | drawings | `engine`, `contract` |
| `logic` | static | `ui/logic/` | rules | `host` |
| `ui` | static | `ui/` | windows | `logic`, wxWidgets |
| `model` | static | `nimbor/model/` | drawings | `contract`, `base` |

Text after the table.
"""


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "docs").mkdir()
            (root / "docs" / "architecture.md").write_text(table, encoding="utf-8")
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text, encoding="utf-8")
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                status = check_layers.main(["--root", folder])
            return status, errors.getvalue()

    def test_includes_by_direction(self):
        cases = [
            # (file, its text, passes)
            ("engine/a.cpp", '#include "base/f.h"\n', True),
            ("engine/a.cpp", '#include "engine/b.h"\n', True),
            ("ui/w.cpp", '#include "base/f.h"\n', True),  # through logic, host, engine
            ("ui/w.cpp", '#include <wx/frame.h>\n#include "ui/logic/r.h"\n', True),
            ("engine/a.cpp", '#include "host/d.h"\n', False),
            ("ui/logic/r.cpp", '#include "ui/w.h"\n', False),  # the longer folder is its own
            ("base/f.cpp", '#  include "engine/a.h"\n', False),
            ("nimbor/model/m.cpp", '#include "host/api.h"\n', True),  # the contract alone
            ("nimbor/model/m.cpp", '#include "host/d.h"\n', False),
            ("tests/t.cpp", '#include "ui/w.h"\n', True),  # not a layer
            ("engine/a.cpp", '#include "unknown/x.h"\n', True),
        ]
        for name, text, passes in cases:
            with self.subTest(file=name, text=text):
                status, errors = self.run_check({name: text})
                self.assertEqual(status, 0 if passes else 1, errors)
                if not passes:
                    self.assertRegex(errors, rf"^{name}:\d+: ")

    def test_every_upward_include_is_named_with_its_line(self):
        status, errors = self.run_check(
            {"engine/a.cpp": '#include "base/f.h"\n#include "host/d.h"\n#include "ui/w.h"\n'}
        )
        self.assertEqual(status, 1)
        self.assertEqual(
            errors.splitlines(),
            [
                "engine/a.cpp:2: engine includes host/d.h of host",
                "engine/a.cpp:3: engine includes ui/w.h of ui",
            ],
        )

    def test_a_table_that_cannot_be_read_stops_the_check(self):
        two_owners = TABLE.replace("| `model` | static | `nimbor/model/`", "| `model` | static | `base/`")
        for table in (two_owners, "# no table here\n"):
            with self.subTest(table=table[:30]):
                status, errors = self.run_check({"engine/a.cpp": ""}, table)
                self.assertEqual(status, 2)
                self.assertTrue(errors)


if __name__ == "__main__":
    unittest.main()
