#!/usr/bin/env python3
"""scripts/format lays out sources by the root .clang-format, and --check names what it would change."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.environ.get("MOSSGATE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", ".."))

# Two include blocks, each out of order, and a body laid out by hand.
UNFORMATTED = """#include "platform/scene/Ref.h"
#include "platform/base/Log.h"

#include <vector>
#include <memory>

namespace Platform {
int Twice(int value)
{
  return value*2;
}
}
"""
FORMATTED = """#include "platform/base/Log.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace Platform {
int Twice(int value) { return value * 2; }
} // namespace Platform
"""


@unittest.skipUnless(shutil.which("clang-format"), "clang-format is installed by scripts/setup")
class FormatTest(unittest.TestCase):
    def setUp(self):
        self.copy = tempfile.mkdtemp(prefix="format-")
        self.addCleanup(shutil.rmtree, self.copy)
        os.makedirs(os.path.join(self.copy, "scripts"))
        shutil.copy(os.path.join(ROOT, "scripts", "format"), os.path.join(self.copy, "scripts", "format"))
        shutil.copy(os.path.join(ROOT, ".clang-format"), self.copy)
        self.write("core/Laid.h", FORMATTED)
        self.write("core/Loose.cpp", UNFORMATTED)
        subprocess.run(["git", "init", "-q", self.copy], check=True)
        subprocess.run(["git", "-C", self.copy, "add", "."], check=True)

    def write(self, rel, text):
        path = os.path.join(self.copy, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def read(self, rel):
        with open(os.path.join(self.copy, rel), encoding="utf-8") as f:
            return f.read()

    def run_format(self, *args):
        done = subprocess.run([os.path.join(self.copy, "scripts", "format"), *args], capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout

    def test_check_names_only_the_files_it_would_change_and_writes_nothing(self):
        status, out = self.run_format("--check")
        self.assertEqual((status, out), (1, "core/Loose.cpp: not formatted (scripts/format core/Loose.cpp)\n"))
        self.assertEqual(self.read("core/Loose.cpp"), UNFORMATTED)

    def test_format_sorts_each_include_block_and_keeps_the_blocks(self):
        self.assertEqual(self.run_format(), (0, ""))
        self.assertEqual(self.read("core/Loose.cpp"), FORMATTED)
        self.assertEqual(self.read("core/Laid.h"), FORMATTED)
        self.assertEqual(self.run_format("--check"), (0, ""))


if __name__ == "__main__":
    unittest.main()
