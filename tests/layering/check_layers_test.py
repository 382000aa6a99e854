"""Tests of scripts/check_layers.py: which includes it refuses, and how it names them."""
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


class Breach(unittest.TestCase):
    CASES = [
        # (including file, included file, refused)
        ("rtl/typinfo/type_info.cpp", "rtl/classes/object.h", False),
        ("rtl/classes/strings.cpp", "rtl/classes/filer.h", False),
        ("rtl/classes/strings.cpp", "rtl/typinfo/typinfo.h", True),
        ("rtl/classes/strings.cpp", "rtl/streaming/reader.h", True),
        ("rtl/db/fields.cpp", "core/data/wex_data.h", True),
        ("core/data/wex_data.h", "core/export.h", False),
        ("core/export.h", "core/data/wex_data.h", True),
        ("core/pick/wex_pick_list.h", "core/data/wex_data.h", False),
        ("core/pick/wex_pick_list.h", "core/list/wex_list_data_set.h", True),
        ("core/demo/demo_records.h", "core/list/wex_list_data_set.h", False),
        ("core/list/wex_common_provider.h", "core/list/wex_list_data_set.h", True),
        ("core/list/wex_list_data_set.h", "core/list/wex_common_provider.h", False),
        ("design/plugin.cpp", "core/version.h", False),
        ("core/version.cpp", "design/plugin.h", True),
        ("tools/demo/demo.cpp", "bench/bench.h", True),
        ("tools/demo/demo.cpp", "tests/data/form_text.h", True),
        ("bench/dataset_bench.cpp", "tests/support/temp_folder.h", True),
        ("bench/dataset_bench.cpp", "testing/memory_dataset.h", False),
        ("fuzz/form_reader_fuzz.cpp", "tests/streaming/form_fixture.h", True),
        ("testing/memory_dataset.h", "rtl/db/dataset.h", False),
        ("testing/memory_dataset.h", "core/data/wex_data.h", True),
        ("core/data/wex_data.h", "testing/event_recorder.h", True),
        ("design/plugin.cpp", "testing/event_recorder.h", True),
        ("tests/data/cursor_test.cpp", "testing/event_recorder.h", False),
        ("tests/data/cursor_test.cpp", "tools/demo/demo.h", False),
        ("tests/data/cursor_test.cpp", "expect_throw.h", False),
    ]

    def test_cases(self):
        for source, target, refused in self.CASES:
            with self.subTest(source=source, target=target):
                self.assertEqual(check_layers.breach(source, target) is not None, refused)


class Breaches(unittest.TestCase):
    def test_names_file_line_and_rule(self):
        files = {
            "rtl/classes/list.cpp":
                '#include "rtl/classes/list.h"\n\n#include "rtl/typinfo/typinfo.h"\n',
            "rtl/widgets/grid.h": '#include "rtl/classes/list.h"\n',
            "rtl/classes/notes.txt": '#include "core/data/wex_data.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            self.assertEqual(list(check_layers.breaches(root)), [
                "rtl/classes/list.cpp:3: rtl/classes includes rtl/typinfo/typinfo.h of "
                "rtl/typinfo, a higher area",
                "rtl/widgets/grid.h:1: in no area of the layers' table",
            ])


if __name__ == "__main__":
    unittest.main()
