#!/usr/bin/env python3
"""scripts/check-layers passes on the tree and fails, naming file and include, on planted includes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.environ.get("MOSSGATE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout


def any_header(folder):
    """A header of the real tree below `folder`, as an include path."""
    for base, dirs, files in sorted(os.walk(os.path.join(ROOT, folder))):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".h"):
                return os.path.relpath(os.path.join(base, name), ROOT)
    raise AssertionError(f"no header below {folder}")


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.copy = tempfile.mkdtemp(prefix="check-layers-")

        def keep(folder, names):
            skip = {n for n in names if n.startswith(".") or (folder == ROOT and n == "build")}
            return skip | {n for n in names if os.path.isfile(os.path.join(folder, n))
                           and n != "CMakeLists.txt" and n != "layers.txt" and not n.endswith((".h", ".cpp"))}

        shutil.copytree(ROOT, cls.copy, ignore=keep, dirs_exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.copy)

    def plant(self, files):
        for rel, lines in files.items():
            path = os.path.join(self.copy, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            self.addCleanup(os.remove, path)

    def test_the_tree_passes(self):
        self.assertEqual(run(ROOT), (0, ""))
        self.assertEqual(run(self.copy), (0, ""))

    def test_a_wrong_include_fails_naming_file_line_include_and_why(self):
        services, systempanels, flyin = any_header("services/connectivity"), any_header("core/systempanels"), any_header("core/flyin")
        scene, testing, util = any_header("platform/scene"), any_header("platform/testing"), any_header("core/util")
        stages, hero = any_header("battle/stages"), any_header("hero")
        fine = '#include "platform/base/Log.h"'
        cases = [
            # The hero reaches the session layer, and the battle's world the hero, only through
            # interfaces of their own.
            ("hero/Planted.h", f'#include "{stages}"', "battle/stages is above hero in layers.txt"),
            ("battle/units/Planted.h", f'#include "{hero}"', "hero is above battle/units in layers.txt"),
            # (planted file, its second line, what the report says after the include)
            ("core/util/Planted.h", f'#include "{services}"', "services/connectivity is above core/util in layers.txt"),
            ("core/panels/Planted.h", f'#include "{systempanels}"', "core/systempanels is above core/panels in layers.txt"),
            ("core/app/Planted.h", f'#include "{flyin}"', "core/flyin and core/app are side by side in layers.txt"),
            ("platform/io/Planted.h", f'#include "{scene}"', "platform/scene is above platform/io in layers.txt"),
            ("platform/base/Planted.h", f"#include <{util}>", "core/util is above platform/base in layers.txt"),
            ("gamedata/Planted.h", f'#include "{testing}"', "gamedata does not link platform_testing"),
            ("tests/core/Planted.cpp", f'#include "{testing}"', "test_core does not link platform_testing"),
            ("elsewhere/Planted.h", fine, None),
        ]
        self.plant({rel: [fine, line] for rel, line, _ in cases})
        status, out = run(self.copy)
        expected = []
        for rel, line, why in cases:
            included = line.split(None, 1)[1][1:-1]
            expected.append(f"{rel}: its folder is not in layers.txt" if why is None else f'{rel}:2: includes "{included}": {why}')
        self.assertEqual(status, 1, out)
        self.assertEqual(sorted(out.splitlines()), sorted(expected))

    def join(self, folder, onto):
        """Joins `folder` to the unit of `onto` in the copy's layers.txt, for one test."""
        path = os.path.join(self.copy, "layers.txt")
        with open(path, encoding="utf-8") as f:
            original = f.read()
        lines = []
        for line in original.splitlines():
            units = [unit for unit in line.split() if unit != folder]
            if not line.startswith("#") and onto in (part for unit in units for part in unit.split("+")):
                units = [unit + "+" + folder if onto in unit.split("+") else unit for unit in units]
            lines.append(" ".join(units) if units or not line.split() else "")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

        def restore():
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        self.addCleanup(restore)

    def test_joined_folders_and_lower_layers_may_be_included(self):
        self.join("battle/units", onto="battle/health")
        self.plant({
            "battle/units/Planted.h": ['#include "battle/health/Planted.h"'],
            "battle/health/Planted.h": ['#include "battle/units/Planted.h"', f'#include "{any_header("core/util")}"'],
            "hero/Planted.h": [f'#include "{any_header("battle/units")}"', f'#include "{any_header("abilities")}"'],
            "battle/stages/Planted.h": [f'#include "{any_header("hero")}"', f'#include "{any_header("battle/session")}"'],
            "tests/core/Planted.cpp": [f'#include "{any_header("tests/core/support")}"', '#include "tests/support/TempFolder.h"'],
        })
        self.assertEqual(run(self.copy), (0, ""))


if __name__ == "__main__":
    unittest.main()
