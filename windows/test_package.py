#!/usr/bin/python3
"""The Windows zip's texts as a user reads them in Notepad (scripts/package-windows):

    windows/test_package.py ZIP SETUP.exe

every text file is UTF-8 with CRLF line ends, its last line's included, and no other line
end (a lone CR or LF); in LISEZMOI.txt every heading's underline is as long as the heading,
and every file it names exists: the programs and licences in the zip, the installer
beside it.
"""

import os
import re
import sys
import zipfile


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_line_ends(name, data):
    check(data.endswith(b"\r\n"), f"{name} does not end with CRLF: {data[-8:]!r}")
    lone_cr = re.search(rb"\r(?!\n)", data)
    check(lone_cr is None, f"{name} has a CR without LF at byte {lone_cr and lone_cr.start()}")
    lone_lf = re.search(rb"(?<!\r)\n", data)
    check(lone_lf is None, f"{name} has an LF without CR at byte {lone_lf and lone_lf.start()}")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Failure(f"{name} is not UTF-8: {e}") from None


def check_underlines(name, lines):
    for number, (heading, under) in enumerate(zip(lines, lines[1:]), start=2):
        if len(under) >= 3 and set(under) in ({"="}, {"-"}):
            check(len(under) == len(heading),
                  f"{name}, line {number}: the underline has {len(under)} characters,"
                  f" its heading {len(heading)} ({heading!r})")


def check_named_files(name, text, files, setup):
    """Every program, licence text and installer that the text names by its file name."""
    named = set(re.findall(r"[\w./-]+\.(?:exe|txt)\b", text))
    check(os.path.basename(setup) in named, f"{name} does not name the installer {setup}")
    for file in sorted(named):
        if file.endswith("-setup.exe"):
            check(file == os.path.basename(setup), f"{name} names the installer {file},"
                  f" which is {os.path.basename(setup)}")
        else:
            check(file in files, f"{name} names {file}, which is neither in the zip nor the"
                  f" installer {os.path.basename(setup)}")


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} ZIP SETUP.exe", file=sys.stderr)
        return 2
    path, setup = argv[1], argv[2]
    try:
        check(os.path.isfile(setup), f"no installer {setup}")
        with zipfile.ZipFile(path) as archive:
            base = os.path.basename(path)[:-len(".zip")] + "/"
            files = {n[len(base):]: n for n in archive.namelist() if n.startswith(base)}
            texts = sorted(f for f in files if f.endswith(".txt"))
            check("LISEZMOI.txt" in texts, f"{path} has no {base}LISEZMOI.txt")
            for text in texts:
                check_line_ends(text, archive.read(files[text]))
            readme = archive.read(files["LISEZMOI.txt"]).decode("utf-8")
            check_underlines("LISEZMOI.txt", readme.split("\r\n"))
            check_named_files("LISEZMOI.txt", readme, files, setup)
    except Failure as e:
        print(f"test_package: {e}", file=sys.stderr)
        return 1
    print(f"test_package: {len(texts)} texts with CRLF line ends; LISEZMOI.txt's headings,"
          f" programs, licences and installer as they are")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
