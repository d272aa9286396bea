#!/usr/bin/env python3
"""Checks the built guide against the program.

  check_guide.py pictures GUIDE_DIR SOURCE_DIR
      every picture a page shows exists, and every picture taken is shown;
  check_guide.py messages GUIDE_DIR SOURCE_DIR
      every text the pages quote as the program's own (marked [text]{.message} or
      [text]{.control} in the Markdown) is one the program's sources hold: a whole string
      literal or a whole line of one; where the program puts a name or a time into a
      message, the quote writes "…" in its place and each part must match;
  check_guide.py sections GUIDE_DIR SOURCE_DIR
      every page and section F1 opens (src/shell/guide_sections.cpp) is in the guide, and
      every link between the pages leads to a page and a section that exist;
  check_guide.py python GUIDE_DIR SOURCE_DIR REPORT
      the function read_report that the report page gives reads REPORT, a report the
      program exported, into its sections as the page says.
"""

import html
import html.parser
import pathlib
import re
import sys


class Page(html.parser.HTMLParser):
    """What one HTML page shows: its pictures, its anchors, its links and its quotes."""

    QUOTE_CLASSES = {"message", "control"}

    def __init__(self, path):
        super().__init__(convert_charrefs=True)
        self.pictures = []
        self.ids = set()
        self.links = []
        self.quotes = []
        self.python = []  # the text of each Python code block
        self._open_quotes = []  # [depth, text] of the quote spans being read
        self._python_depth = None
        self._depth = 0
        self.feed(path.read_text(encoding="utf-8"))

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "img":
            self.pictures.append(attributes.get("src", ""))
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
        if tag in ("img", "br", "hr", "meta", "link", "input"):
            return
        self._depth += 1
        classes = set((attributes.get("class") or "").split())
        if tag == "span" and classes & self.QUOTE_CLASSES:
            self._open_quotes.append([self._depth, ""])
        if tag == "pre" and "python" in classes:
            self._python_depth = self._depth
            self.python.append("")

    def handle_endtag(self, tag):
        if tag in ("img", "br", "hr", "meta", "link", "input"):
            return
        if self._open_quotes and self._open_quotes[-1][0] == self._depth:
            self.quotes.append(self._open_quotes.pop()[1])
        if self._python_depth == self._depth:
            self._python_depth = None
        self._depth -= 1

    def handle_data(self, data):
        for quote in self._open_quotes:
            quote[1] += data
        if self._python_depth is not None:
            self.python[-1] += data


def pages(guide):
    found = sorted(guide.glob("*.html"))
    if not found:
        sys.exit(f"no pages in {guide}: build the target 'guide' first")
    return {path.name: Page(path) for path in found}


ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "'": "'", "\\": "\\", "0": "\0"}


def literals(path):
    """The string literals of a C++ file, adjacent ones joined as the compiler joins them.
    Comments are skipped, so a text that only a comment names does not count."""
    text = path.read_text(encoding="utf-8")
    joined = []
    adjacent = False  # only blanks and comments since the last literal
    i = 0
    while i < len(text):
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = len(text) if i < 0 else i + 2
        elif c == "'":
            # A character literal, so that '"' opens no string.
            j = i + 1
            while j < len(text) and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            adjacent = False
        elif c == '"':
            value = []
            j = i + 1
            while j < len(text) and text[j] != '"':
                if text[j] == "\\":
                    value.append(ESCAPES.get(text[j + 1], text[j + 1]))
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            if adjacent and joined:
                joined[-1] += "".join(value)
            else:
                joined.append("".join(value))
            adjacent = True
            i = j + 1
        else:
            # An encoding prefix (u8"...") keeps the literal adjacent; anything else ends it.
            if not c.isspace() and not (c in "u8UL" and text[i + 1:i + 2] in ('"', "8")):
                adjacent = False
            i += 1
    return joined


def normal(text):
    """Typographic quotes and dashes as typed, every run of blanks one blank."""
    for fancy, plain in (("\u2018", "'"), ("\u2019", "'"), ("\u201c", '"'), ("\u201d", '"'),
                         ("\u2013", "--"), ("\u2014", "---"), ("\u00a0", " ")):
        text = text.replace(fancy, plain)
    return " ".join(text.split())


def program_texts(source):
    """Every literal of the program's sources and every line of one, normalised."""
    texts = set()
    for path in sorted((source / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for literal in literals(path):
            texts.add(normal(literal))
            for line in re.split(r"\r\n|\n", literal):
                texts.add(normal(line))
    texts.discard("")
    return texts


def quote_matches(quote, texts):
    parts = [normal(part) for part in quote.split("\u2026")]
    if len(parts) == 1:
        return parts[0] in texts
    first, last, middle = parts[0], parts[-1], [p for p in parts[1:-1] if p]
    return ((not first or any(t.startswith(first) for t in texts))
            and (not last or any(t.endswith(last) for t in texts))
            and all(any(part in t for t in texts) for part in middle))


def check_pictures(guide, source):
    problems = []
    shown = set()
    for name, page in pages(guide).items():
        for picture in page.pictures:
            shown.add(picture)
            path = guide / picture
            if not path.is_file() or path.stat().st_size == 0:
                problems.append(f"{name} shows {picture}, which was not taken")
    taken = {p.relative_to(guide).as_posix() for p in (guide / "images").glob("*.png")}
    for picture in sorted(taken - shown):
        problems.append(f"{picture} was taken but no page shows it")
    if not shown:
        problems.append("no page shows a picture")
    return problems, f"{len(shown)} pictures shown"


def check_messages(guide, source):
    texts = program_texts(source)
    problems = []
    count = 0
    for name, page in pages(guide).items():
        for quote in page.quotes:
            count += 1
            if not quote_matches(quote, texts):
                problems.append(f"{name} quotes \"{normal(quote)}\", which the program never shows")
    if count == 0:
        problems.append("the guide quotes no message")
    return problems, f"{count} quotes of the program's texts"


def check_sections(guide, source):
    found = pages(guide)
    problems = []
    opened = [t for t in literals(source / "src/shell/guide_sections.cpp")
              + literals(source / "src/shell/guide_sections.h")
              if re.fullmatch(r"[a-z-]+\.html(#[a-z0-9-]+)?", t)]
    if not opened:
        problems.append("src/shell/guide_sections.cpp names no section")

    def missing(target):
        page, _, anchor = target.partition("#")
        if page not in found:
            return f"the page {page} does not exist"
        if anchor and anchor not in found[page].ids:
            return f"{page} has no section #{anchor}"
        return None

    for target in opened:
        why = missing(target)
        if why:
            problems.append(f"F1 opens {target}, but {why}")
    for name, page in found.items():
        for link in page.links:
            if re.match(r"[a-z]+:", link):
                continue
            target = link if not link.startswith("#") else name + link
            why = missing(target)
            if why:
                problems.append(f"{name} links to {link}, but {why}")
    return problems, f"{len(opened)} sections F1 opens, links of {len(found)} pages"


def check_python(guide, source, report):
    blocks = [block for page in pages(guide).values() for block in page.python
              if "def read_report(" in block]
    if len(blocks) != 1:
        return [f"{len(blocks)} Python blocks define read_report, not 1"], ""
    names = {}
    exec(compile(blocks[0], "read_report", "exec"), names)
    sections = names["read_report"](str(report))
    # Each section's rows, numbers a row and first number, as the report page describes them.
    expected = {"Sample spectra": (601, 4, 200)}
    for heading in sections:
        kind = heading.partition(" ")[0]
        if kind in ("Prompt", "Decay"):
            expected[heading] = (4095, 2, 1)
        elif kind == "Analysis":
            expected[heading] = (None, 3, None)
    problems = []
    if set(sections) != set(expected) or not any(h.startswith("Analysis") for h in sections):
        problems.append(f"read_report found the sections {sorted(sections)}")
    for heading, (count, width, first) in expected.items():
        rows = sections.get(heading, [])
        if count is not None and len(rows) != count:
            problems.append(f"{heading}: {len(rows)} rows, not {count}")
        if not rows or any(len(row) != width for row in rows):
            problems.append(f"{heading}: rows without {width} numbers each")
        elif first is not None and rows[0][0] != first:
            problems.append(f"{heading}: the first row is {rows[0][0]}, not {first}")
    return problems, f"read_report read {len(sections)} sections of {report}"


CHECKS = {"pictures": check_pictures, "messages": check_messages, "sections": check_sections,
          "python": check_python}


def main():
    arguments = 5 if len(sys.argv) > 1 and sys.argv[1] == "python" else 4
    if len(sys.argv) != arguments or sys.argv[1] not in CHECKS:
        sys.exit(__doc__)
    problems, summary = CHECKS[sys.argv[1]](*[pathlib.Path(a) for a in sys.argv[2:]])
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        sys.exit(1)
    print("OK:", summary)


if __name__ == "__main__":
    main()
