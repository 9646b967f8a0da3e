#!/usr/bin/env python3
"""The manual pages against the programs they describe, as mandoc renders them: the SYNOPSIS
names every command that the program's --help lists (subcommands of subcommands too), each on a
line of its own, and the page documents every option of every command --help lists. The lists
come from the built programs, so a command or option added later is checked as well.

usage: manual_pages_test.py MANDOC PROGRAM PAGE [PROGRAM PAGE ...]
"""

import os
import re
import subprocess
import sys
import unittest

MANDOC = sys.argv[1]
PAIRS = list(zip(sys.argv[2::2], sys.argv[3::2]))
OPTION = re.compile(r"--[a-z][a-z0-9-]*")


def help_text(program, words):
    result = subprocess.run([program] + words + ["--help"], capture_output=True, text=True,
                            timeout=30)
    assert result.returncode == 0, (words, result.stderr)
    return result.stdout


def help_section(text, title):
    """The first column of each line of a CLI11 help section ("Options:", "Subcommands:")."""
    lines = text.splitlines()
    if title not in lines:
        return []
    entries = []
    for line in lines[lines.index(title) + 1:]:
        if not line.startswith("  "):
            break
        entries.append(line.split()[0])
    return entries


def commands_and_options(program):
    """Each command path (() for the program itself) with the long options its --help lists."""
    found = {}
    pending = [()]
    while pending:
        path = pending.pop(0)
        text = help_text(program, list(path))
        options = set()
        for entry in help_section(text, "Options:"):
            options.update(OPTION.findall(entry))
        if not help_section(text, "Options:"):
            # A program with a usage line only: "Usage: wavcopre [--help | --version]".
            usage = next(line for line in text.splitlines() if line.startswith("Usage:"))
            options.update(OPTION.findall(usage))
        found[path] = options
        pending += [path + (name,) for name in help_section(text, "Subcommands:")]
    return found


def rendered(page):
    result = subprocess.run([MANDOC, "-T", "ascii", page], capture_output=True, timeout=30)
    assert result.returncode == 0, result.stderr
    # Bold and underline as overstrikes (X BS X, _ BS X) become plain characters.
    return re.sub(r".\x08", "", result.stdout.decode("ascii", "replace"))


def sections(text):
    """The page's sections by title (NAME, SYNOPSIS, ...), and subsections (   Options)."""
    found = {}
    title = None
    for line in text.splitlines():
        if re.match(r"^[A-Z][A-Z ]+$", line) or re.match(r"^   [A-Z]\S", line):
            title = line.strip()
            found[title] = []
        elif title is not None:
            found[title].append(line)
    return found


def indent(line):
    return len(line) - len(line.lstrip(" "))


def entries(lines):
    """The entries of a tagged list: each line at the list's own indentation begins one."""
    body = [line.expandtabs() for line in lines if line.strip()]
    if not body:
        return []
    left = min(indent(line) for line in body)
    result = []
    for line in body:
        if indent(line) == left:
            result.append([line.strip()])
        elif result:
            result[-1].append(line.strip())
    return result


class ManualPagesTest(unittest.TestCase):
    def test_synopsis_names_each_command_on_a_line_of_its_own(self):
        for program, page in PAIRS:
            name = os.path.basename(program)
            commands = commands_and_options(program)
            synopsis = entries(sections(rendered(page))["SYNOPSIS"])
            lines = [" ".join(entry).split() for entry in synopsis]
            for words in lines:
                with self.subTest(page=page, line=" ".join(words)):
                    self.assertEqual(words[0], name)
                    # One command a line: no other line's start runs on inside this one.
                    self.assertNotIn(name, words[1:])
            for path in commands:
                if not path:
                    continue
                with self.subTest(page=page, command=" ".join(path)):
                    self.assertTrue(
                        any(words[1:1 + len(path)] == list(path) for words in lines),
                        f"no SYNOPSIS line begins with '{name} {' '.join(path)}'")

    def test_every_option_of_every_command_is_documented(self):
        for program, page in PAIRS:
            parts = sections(rendered(page))
            commands = commands_and_options(program)
            # An option is documented by an entry of its own in the list of options (the
            # OPTIONS section or an Options subsection), or in the entry of its command.
            option_items = set()
            for title in ("OPTIONS", "Options"):
                for entry in entries(parts.get(title, [])):
                    first = entry[0].split()[0:2]
                    option_items.update(OPTION.findall(" ".join(first)))
            # Each entry of the list of commands belongs to the longest command its tag begins
            # with ("sunspots import FILE" to sunspots import).
            command_entries = {}
            for entry in entries(parts.get("Commands", [])):
                words = entry[0].split()
                path = max((path for path in commands if words[:len(path)] == list(path)),
                           key=len)
                command_entries.setdefault(path, []).append(" ".join(entry))
            for path, options in commands.items():
                text = " ".join(command_entries.get(path, []))
                for option in sorted(options):
                    with self.subTest(page=page, command=" ".join(path), option=option):
                        self.assertTrue(
                            option in option_items or option in OPTION.findall(text),
                            f"{option} of '{' '.join(path) or os.path.basename(program)}' is "
                            "documented neither in the list of options nor with its command")

    def test_the_lists_come_from_the_programs(self):
        # The checks above are only as good as the lists they read.
        for program, _ in PAIRS:
            commands = commands_and_options(program)
            with self.subTest(program=program):
                self.assertIn("--help", commands[()])
                self.assertIn("--version", commands[()])
                if os.path.basename(program) == "wavco":
                    self.assertIn(("chart",), commands)
                    self.assertIn(("sunspots", "import"), commands)
                    self.assertIn("--band", commands[("bands",)])
                    self.assertIn("--output", commands[("plot",)])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
