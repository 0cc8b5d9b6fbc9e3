#!/usr/bin/env python3
"""scripts/check-idioms passes on the tree and fails, naming file and line, on each planted old form."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.environ.get("MOSSGATE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-idioms")

# A small game tree written as the guide asks: none of it is reported.
CLEAN = {
    "core/app/Clean.h": [
        "#pragma once",
        "// Not a CompositeDisposable, no .AddTo(Lifetime()) and no Engine::Current() here: comments are skipped.",
        'inline const char* Text() { return "Platform::Forget(task); container.Resolve<int>()"; }',
        "class Clean final : public Platform::Component {",
        "    void Start() override { StartTask(Run()); _coins.Subscribe(*this, [this](int) {}); }",
        "    std::shared_ptr<Sprite> Icon() const { return _icon.Resolve(); }",
        "};",
    ],
    "battle/units/UnitsInstaller.cpp": ["void Bind(Platform::Container& c) { auto units = c.Resolve<Units>(); Platform::Input::TryCurrent(); }"],
    "hero/bullets/BulletsFactory.cpp": ["Bullet* Make() { return _container->TryResolvePtr<BulletPool>(id)->Spawn(); }"],
    "game/GameShell.cpp": ["void Wire() { auto clock = _container->TryResolve<Clock>(); auto& e = Platform::Engine::Current(); }"],
    "tools/Tool.cpp": ["void Run() { Platform::Forget(Work()); auto& log = Platform::LogService::Current(); }"],
    # Awaited lambdas that hold no copy, and a copying one named before its co_await.
    "flows/tutorial/Waits.cpp": [
        "Platform::Task<> Step() {",
        "    co_await WaitFor([this] { return Ready(); }, [&done] { return done.IsCompleted(); });",
        "    auto scrolled = [done] { return done.IsCompleted(); };",
        "    co_await WaitFor(scrolled);",
        "    list.Jump([done]() mutable { done.TrySetResult(); });",
        "}",
    ],
}

# One of each old form, each on line 2 of its file: (file, line, what the report says).
PLANTED = [
    ("core/app/Bag.h", "    Platform::CompositeDisposable _disposables;", "a CompositeDisposable bag"),
    ("services/ads/AddTo.cpp", "    _ready.Subscribe([this](bool) {}).AddTo(_disposables);", ".AddTo(...)"),
    ("flows/pause/SelfKeep.h", "class SelfKeep : public std::enable_shared_from_this<SelfKeep> {};", "enable_shared_from_this"),
    ("economy/Forget.cpp", "    Platform::Forget(HideAsync());", "a detached task (Forget)"),
    ("meta/Current.cpp", "    auto& engine = Platform::Engine::Current();", "X::Current()"),
    ("gamedata/TryCurrent.cpp", "    auto* input = Platform::Input::TryCurrent();", "X::Current()"),
    ("battle/stages/Lookup.cpp", "    auto boosters = _container->TryResolve<BoostersController>();", "a container look-up"),
    ("abilities/Lookup.cpp", "    auto& owned = *container.Resolve<SessionAbilitiesController>();", "a container look-up"),
]


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout


class CheckIdiomsTest(unittest.TestCase):
    def setUp(self):
        self.copy = tempfile.mkdtemp(prefix="check-idioms-")
        self.addCleanup(shutil.rmtree, self.copy)
        self.write(CLEAN)

    def write(self, files):
        for rel, lines in files.items():
            path = os.path.join(self.copy, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")

    def baseline(self, *lines):
        self.write({"scripts/idioms-baseline.txt": ["# known places", *lines]})

    def test_the_tree_passes(self):
        self.assertEqual(run(ROOT), (0, ""))

    def test_a_tree_written_as_the_guide_asks_passes(self):
        self.assertEqual(run(self.copy), (0, ""))

    def test_each_old_form_fails_naming_file_and_line(self):
        self.write({rel: ["// planted", line] for rel, line, _ in PLANTED})
        status, out = run(self.copy)
        self.assertEqual(status, 1, out)
        reported = sorted(line.split(": ", 2)[:2] for line in out.splitlines())
        self.assertEqual(reported, sorted([f"{rel}:2", what] for rel, _, what in PLANTED), out)
        for line in out.splitlines():
            self.assertRegex(line, r"^\S+:2: .+: .*(Subscribe|StartTask|Construct|Lifetime)", "each report names the form to use")

    def test_a_copying_lambda_inside_a_co_await_statement_fails_at_its_line(self):
        self.write({"flows/tutorial/Copies.cpp": [
            "Platform::Task<> Step() {",
            "    co_await Platform::WhenAll(Wait(),",
            "                               WaitFor([scrolled] { return scrolled.IsCompleted(); }));",
            "    co_await WaitFor([=]() mutable { return _ready; });",
            "}",
        ]})
        status, out = run(self.copy)
        self.assertEqual(status, 1, out)
        self.assertEqual([line.split(": ")[0] for line in out.splitlines()], ["flows/tutorial/Copies.cpp:3", "flows/tutorial/Copies.cpp:4"], out)
        self.assertIn("capture by reference", out)

    def test_the_baseline_accepts_as_many_as_it_lists_and_no_more(self):
        self.write({"core/app/Known.cpp": ["// known", "a.AddTo(bag);", "b.AddTo(bag);", "Platform::Forget(c());"]})
        self.baseline("core/app/Known.cpp addto 2", "core/app/Known.cpp forget 1")
        self.assertEqual(run(self.copy), (0, ""))
        self.baseline("core/app/Known.cpp addto 1", "core/app/Known.cpp forget 1")
        status, out = run(self.copy)
        self.assertEqual((status, out.split(": ")[0]), (1, "core/app/Known.cpp:3"), out)

    def test_a_listed_file_that_moved_keeps_its_entry(self):
        self.write({"battle/session/Moved.cpp": ["// moved by a layering change", "x.AddTo(bag);"]})
        self.baseline("battle/stages/Moved.cpp addto 1")
        self.assertEqual(run(self.copy), (0, ""))

    def test_a_malformed_baseline_is_an_error(self):
        self.baseline("core/app/Known.cpp addto")
        status, _ = run(self.copy)
        self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()
