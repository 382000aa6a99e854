"""Tests of scripts/check_guide.py: which quoted blocks it accepts and which it reports."""
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_guide.py")
spec = importlib.util.spec_from_file_location("check_guide", SCRIPT)
check_guide = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_guide)

SAMPLE = "int main() {\n  int a = 1;\n  int b = 2;\n  return a + b;\n}\n"
OUTPUT = "one\ntwo\n"


class Drifts(unittest.TestCase):
    CASES = [
        # (what, block lines, reported)
        ("a piece of the sample", ["// examples/x.cpp", "  int a = 1;", "  int b = 2;"], False),
        ("the whole sample", ["// examples/x.cpp"] + SAMPLE.splitlines(), False),
        ("a changed line", ["// examples/x.cpp", "  int a = 1;", "  int b = 3;"], True),
        ("lines out of order", ["// examples/x.cpp", "  int b = 2;", "  int a = 1;"], True),
        ("a gap between lines", ["// examples/x.cpp", "int main() {", "  int b = 2;"], True),
        ("a file that is missing", ["// examples/gone.cpp", "int main() {"], True),
        ("an output as printed", ["$ build/examples/example_x", "two"], False),
        ("an output that changed", ["$ build/examples/example_x", "three"], True),
        ("a block that names no file", ["int whatever;"], False),
    ]

    def test_blocks(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "examples"))
            for name, text in (("x.cpp", SAMPLE), ("x.out", OUTPUT)):
                with open(os.path.join(root, "examples", name), "w", encoding="utf-8") as f:
                    f.write(text)
            for what, block, reported in self.CASES:
                with self.subTest(what):
                    guide = os.path.join(root, "guide.md")
                    with open(guide, "w", encoding="utf-8") as f:
                        f.write("Text.\n\n```cpp\n" + "\n".join(block) + "\n```\n")
                    found = list(check_guide.drifts(guide, root))
                    self.assertEqual(bool(found), reported, found)
                    if reported:
                        self.assertTrue(found[0].startswith(guide + ":4: "), found[0])


if __name__ == "__main__":
    unittest.main()
