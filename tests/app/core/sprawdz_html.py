#!/usr/bin/env python3
"""Reads an exported timetable page as a browser would (ISO-8859-2, HTML parser) and checks its
structure: every table row and cell closed in order, thirteen cells a row. Prints the train numbers
of the rows (the "nieparz." or "parz." cell), one a line; exits with 1 on a fault."""
import html.parser
import sys


class Strona(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stos = []
        self.wiersze = []
        self.komorka = None
        self.bledy = []

    def handle_starttag(self, tag, attrs):
        if tag in ("br", "meta", "!doctype"):
            return
        if tag == "tr":
            self.wiersze.append([])
        if tag == "td":
            self.komorka = ""
        self.stos.append(tag)

    def handle_endtag(self, tag):
        if not self.stos or self.stos[-1] != tag:
            self.bledy.append(f"</{tag}> zamyka {self.stos[-1:]}")
            return
        self.stos.pop()
        if tag == "td":
            self.wiersze[-1].append(self.komorka)
            self.komorka = None

    def handle_data(self, data):
        if self.komorka is not None:
            self.komorka += data


def main():
    bajty = open(sys.argv[1], "rb").read()
    tekst = bajty.decode("iso-8859-2")
    s = Strona()
    s.feed(tekst)
    s.close()
    if s.stos:
        s.bledy.append(f"niezamknięte: {s.stos}")
    for w in s.wiersze:
        if len(w) != 13:
            s.bledy.append(f"wiersz o {len(w)} komórkach")
    if s.bledy:
        print("\n".join(s.bledy), file=sys.stderr)
        return 1
    for w in s.wiersze[1:]:
        numer = (w[1] + w[2]).replace("\xa0", "")
        print(numer)
    return 0


if __name__ == "__main__":
    sys.exit(main())
