#pragma once
// Text helpers. Every string inside the program is UTF-8; code page 1250 and ISO-8859-2 live only at
// the byte boundaries (the state file, fixed short strings, user files, the HTML export).
// Where the program counts characters (a length, a position, a cut) it counts code points, never bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// UTF-8 -> code page 1250. A character cp1250 cannot hold becomes '?'.
std::string Utf8NaCp1250(std::string_view utf8);
// The same written straight into `cel`, which has room for utf8.size() bytes (a character never
// takes more bytes in cp1250 than in UTF-8); gives the bytes written.
size_t Utf8NaCp1250(std::string_view utf8, char* cel);
// Code page 1250 -> UTF-8. The five unassigned bytes become U+FFFD.
std::string Cp1250NaUtf8(std::string_view cp1250);
// The same into `utf8` (its room reused), for a reader that takes only what a writer gives: false,
// `utf8` untouched, when one of the five unassigned bytes is there. A text it takes is written
// back by Utf8NaCp1250 to the same bytes.
bool Cp1250NaUtf8Scisle(std::string_view cp1250, std::string& utf8);
// UTF-8 -> ISO-8859-2 (the HTML export). A character it cannot hold becomes '?'.
std::string Utf8NaIso88592(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool JestUtf8(std::string_view bajty);
// Text a user supplied: UTF-8 when the bytes are valid UTF-8, else read as cp1250.
std::string TekstUzytkownika(std::string_view bajty);

// The cp1250 byte of one code point, or -1 when cp1250 has none.
int ZnakCp1250(char32_t c);

// Counting in characters (code points).
int DlugoscZnakow(std::string_view s);
// The n characters from the 1-based character position p (clamped).
std::string KopiujZnaki(std::string_view s, int p, int n);
// The 1-based character position of sub in s, 0 when absent or sub is empty.
int PozycjaZnakow(std::string_view sub, std::string_view s);
// The first n characters of s (the whole of s when shorter).
std::string ObetnijZnaki(std::string_view s, int n);
// Delete n characters from the 1-based character position p.
std::string UsunZnaki(std::string_view s, int p, int n);

// Case folding of every letter code page 1250 knows (Polish letters included).
std::string NaWielkie(std::string_view s);
std::string NaMale(std::string_view s);
// Comparison without regard to case: <0, 0, >0.
int PorownajBezWielkosci(std::string_view a, std::string_view b);
bool RowneBezWielkosci(std::string_view a, std::string_view b);

// Every occurrence of co replaced by na, in one pass from the left (co not empty).
std::string ZamienWszystko(std::string_view s, std::string_view co, std::string_view na);

// Blanks and tabs removed at both ends.
std::string ObetnijBiale(std::string_view s);
// Blanks and all control characters removed at both ends.
std::string Obetnij(std::string_view s);

// The runs of s between spaces (' ' alone; tabs belong to a run), appended to slowa as views
// into s, which must outlive them.
void DopiszSlowa(std::string_view s, std::vector<std::string_view>& slowa);

// Decoding one code point at byte offset i (advanced past it). Malformed bytes give U+FFFD.
char32_t CzytajZnak(std::string_view s, size_t& i);
void DopiszZnak(std::string& s, char32_t c);

}  // namespace lumo
