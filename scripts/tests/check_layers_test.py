#!/usr/bin/env python3
"""The layering check on small fixture trees: what it lets pass and what it names."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.dont_write_bytecode = True
import check_layers  # noqa: E402

# A tree that keeps to its layers: includes downward, beside the file, of the
# shared fixtures from a tests/ folder, of Qt inside gui/.
CLEAN = {
    "common/byte_order.h": "",
    "gui/form.cpp": '#include <QWidget>\n#include <QtGui/QImage>\n#include "common/byte_order.h"\n',
    "transfer/record/result_record.h": '#include "common/byte_order.h"\n',
    "transfer/store/result_slots.h": '#include "transfer/record/result_record.h"\n',
    "transfer/store/result_slots.cpp": '#include "result_slots.h"\n#include <vector>\n',
    "transfer/store/tests/result_slots_test.cpp": '#include "testing/pty/pseudo_terminal.h"\n'
                                                  '#include "transfer/store/result_slots.h"\n',
    "testing/pty/pseudo_terminal.h": "",
    "transfer/forms/main_form.cpp": '#include "gui/form.h"\n#include "transfer/store/result_slots.h"\n',
    "transfer/main.cpp": '#include "transfer/forms/main_form.h"\n',
    "build/main/generated.cpp": '#include "transfer/forms/main_form.h"\n',
}


def make_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)


class CheckLayersTest(unittest.TestCase):
    def check(self, extra):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, **extra})
            return check_layers.check(root)

    def test_a_tree_on_its_layers_passes(self):
        self.assertEqual(self.check({}), [])

    def test_each_fault_is_named_with_file_and_line(self):
        cases = [
            ("upward", "transfer/record/result_window.h",
             '#include <string>\n#include "transfer/store/result_slots.h"\n',
             'transfer/record/result_window.h:2: transfer/record/ may not include from transfer/store/'),
            ("upward beside the file", "transfer/record/tests/result_record_test.cpp",
             '#include "../../store/result_slots.h"\n',
             'transfer/record/tests/result_record_test.cpp:1: transfer/record/ may not include from '
             'transfer/store/'),
            ("sideways", "link/channel.cpp", '#include "gui/form.h"\n',
             'link/channel.cpp:1: link/ may not include from gui/'),
            ("shared fixtures outside a tests folder", "transfer/store/result_file.cpp",
             '#include "testing/pty/pseudo_terminal.h"\n',
             'transfer/store/result_file.cpp:1: transfer/store/ may not include from testing/'),
            ("Qt outside the window folders", "transfer/forms/about_form.cpp", '\n#include <QLabel>\n',
             'transfer/forms/about_form.cpp:2: Qt include outside the window folders: #include <QLabel>'),
            ("folder not in the table", "tools/dump.cpp", "",
             "tools/dump.cpp: its folder is not in the layer table"),
        ]
        for name, path, text, expected in cases:
            with self.subTest(name):
                problems = self.check({path: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(expected), problems[0])

    def test_the_script_fails_and_names_the_include(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, "transfer/store/result_names.cpp": '#include "transfer/forms/main_form.h"\n'})
            run = subprocess.run([sys.executable, os.path.join(HERE, "..", "check_layers.py"), root],
                                 capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("transfer/store/result_names.cpp:1:", run.stderr)


if __name__ == "__main__":
    unittest.main()
