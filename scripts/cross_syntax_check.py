#!/usr/bin/env python3
"""Compiles the engine's and the game's sources for a 32-bit target, syntax only.

Android's 32-bit phones (armv7a) and i686 have a 4-byte long and pointer and no
__int128; this catches code that assumes otherwise before a porter does. It
takes each source's flags from a build's compile_commands.json and runs
clang++ --target=<triple> -fsyntax-only with them. Debian's multilib packages
(g++-multilib) give the 32-bit x86 C and C++ library headers, the armhf cross
packages (libc6-dev-armhf-cross, libstdc++-12-dev-armhf-cross) the ARM ones; the
few libraries whose configuration header is per architecture (SDL2, OpenSSL,
curl) are given the host's copy, which is enough to check our code against their
interfaces. That copy names the host's x86 intrinsics header, which another
processor does not have: SDL is told to leave it out there.

usage: cross_syntax_check.py BUILD_DIR [--target TRIPLE] [--jobs N]
"""
import argparse
import atexit
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

CHECKED_FOLDERS = ("engine/", "game/")
HOST_ARCH_INCLUDE = "/usr/include/x86_64-linux-gnu"
PER_ARCH_LIBRARIES = ("SDL2", "openssl", "curl")
X86_TARGETS = ("i386", "i486", "i586", "i686", "x86_64")


def checked_sources(build_dir, root):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    seen = set()
    for entry in entries:
        relative = os.path.relpath(entry["file"], root)
        # A source built into two targets is checked once.
        if relative.startswith(CHECKED_FOLDERS) and relative.endswith(".cpp") and relative not in seen:
            seen.add(relative)
            yield relative, entry


def cross_arguments(entry, target, extra_include):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = []
    skip_next = False
    for word in words[1:]:
        if skip_next:
            skip_next = False
            continue
        if word in ("-o", "-c"):
            skip_next = word == "-o"
            continue
        if word.startswith("-fsanitize") or word == entry["file"]:
            continue
        kept.append(word)
    if not target.startswith(X86_TARGETS):
        kept.append("-DSDL_DISABLE_IMMINTRIN_H")
    return ["clang++", f"--target={target}", "-fsyntax-only", "-idirafter", extra_include, *kept, entry["file"]]


def host_library_headers():
    # Only the per-architecture libraries, never the host's C library headers.
    folder = tempfile.mkdtemp(prefix="chroma-cross-")
    for library in PER_ARCH_LIBRARIES:
        source = os.path.join(HOST_ARCH_INCLUDE, library)
        if os.path.isdir(source):
            os.symlink(source, os.path.join(folder, library))
    return folder


def check(relative, entry, target, extra_include):
    result = subprocess.run(cross_arguments(entry, target, extra_include), cwd=entry["directory"],
                            capture_output=True, text=True)
    return relative, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--target", default="i686-linux-gnu")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    extra_include = host_library_headers()
    atexit.register(shutil.rmtree, extra_include, True)
    sources = sorted(checked_sources(options.build_dir, root), key=lambda source: source[0])
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for relative, code, errors in pool.map(lambda s: check(*s, options.target, extra_include), sources):
            if code != 0:
                failures += 1
                print(f"{relative}:\n{errors}", file=sys.stderr)
    print(f"{options.target}: {len(sources) - failures} of {len(sources)} sources pass the syntax check")
    return 1 if failures or not sources else 0


if __name__ == "__main__":
    sys.exit(main())
