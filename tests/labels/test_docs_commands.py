# SPDX-License-Identifier: MIT
"""The README's and the docs' command lines of lumodb and lumodb-labels, run as written, in order,
one folder per page (with the project's examples/ and the build beside them): each ends with
status 0. Setup commands (package builds, installs) are left to the scripts' own tests."""
import os
import pathlib
import re
import subprocess

import pytest

from test_labels import BUILD, fonts_env  # noqa: F401

SOURCE = pathlib.Path(__file__).resolve().parents[2]
PAGES = [SOURCE / "README.md", *sorted((SOURCE / "docs").glob("*.md"))]
PROGRAMS = ("lumodb", "lumodb-labels", "build/cli/lumodb", "build/labels/lumodb-labels")


def command_lines(page):
    """The shell blocks' lines that start one of the programs (continued lines joined)."""
    lines = []
    for block in re.findall(r"^```(?:sh|bash|console)\n(.*?)^```", page.read_text(), re.M | re.S):
        for line in block.replace("\\\n", " ").splitlines():
            if line.split(None, 1)[:1] and line.split(None, 1)[0] in PROGRAMS:
                lines.append(line)
    return lines


@pytest.mark.parametrize("page", [p for p in PAGES if command_lines(p)], ids=lambda p: p.name)
def test_every_documented_command_runs_as_written(tmp_path, fonts_env, page):
    (tmp_path / "examples").symlink_to(SOURCE / "examples")
    (tmp_path / "build").symlink_to(BUILD.resolve())
    env = dict(fonts_env, PATH=f"{BUILD.resolve()}/cli:{BUILD.resolve()}/labels:"
                              f"{os.environ['PATH']}")
    for line in command_lines(page):
        done = subprocess.run(["bash", "-c", line], cwd=tmp_path, env=env, capture_output=True,
                              text=True, stdin=subprocess.DEVNULL, timeout=600)
        assert done.returncode == 0, f"{page.name}: {line}\n{done.stderr}"


def test_the_readme_shows_both_commands():
    """The check above has something to run: the README's worked examples."""
    programs = {line.split()[0] for line in command_lines(SOURCE / "README.md")}
    assert programs == {"lumodb", "lumodb-labels"}
