/*
 * Builds the timetable page as a list of ISO-8859-2 lines and joins them into the file's text.
 * Each cell text is escaped first, then wrapped in tags, and the finished line passes through
 * NaIso88592, which fills empty cells and converts the bytes. That order matters: escaping after
 * the tags were added would destroy them. The header and the rows both follow the column order of
 * TKolumnaArkusza, so a change there affects both.
 */
#include "app/core/EksportHtml.h"

#include <cstdio>

#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr const char* Ramka = "border-left: solid 1px #000000";

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at each position and the loop
// would not end.
std::string ZamienWszystkie(std::string s, std::string_view co, std::string_view na) {
  for (size_t p = s.find(co); p != std::string::npos; p = s.find(co, p + na.size()))
    s.replace(p, co.size(), na);
  return s;
}

std::string KolorHtml(int32_t kolor) {
  const uint32_t c = static_cast<uint32_t>(kolor);
  char b[8];
  // The low byte is red, so 255 gives "FF0000". The masks hold each part to two digits, and six
  // digits with the closing zero fit the buffer.
  std::snprintf(b, sizeof b, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return b;
}

std::string WierszHtml(const TWierszArkusza& w) {
  const std::string q = "\"";
  const std::string styl = w.Kolor == 0 ? "" : " style=" + q + "color: #" + KolorHtml(w.Kolor) + q;
  // The border and the colour share one style attribute, because a second style attribute on the
  // same tag would be ignored.
  const std::string stylRamki = w.Kolor == 0 ? " style=" + q + Ramka + q
                                             : " style=" + q + Ramka + "; color: #" + KolorHtml(w.Kolor) + q;
  auto t = [&](TKolumnaArkusza k) { return EscapujHtml(w.Komorki[k]); };
  std::string s = "<tr><td align=center" + styl + ">" + t(kRodz);
  s += "</td><td" + styl + ">" + t(kNieparz);
  s += "</td><td" + styl + ">" + t(kParz);
  // The cells of kPrz and kPrzS add a left border to the right border of the cell before them,
  // which sets them apart with a double line.
  for (TKolumnaArkusza k : {kZ, kOdjS, kPrz, kTor, kPost, kOdj, kPrzS, kDo})
    s += "</td><td align=center" + ((k == kPrz || k == kPrzS) ? stylRamki : styl) + ">" + t(k);
  s += "</td><td" + styl + ">" + t(kRelacja);
  s += "</td><td" + styl + ">" + t(kUwagi);
  s += "</td></tr>";
  return s;
}

std::string NaglowekHtml() {
  const std::string q = "\"";
  std::string s = "<tr>";
  for (int i = 0; i < LiczbaKolumnArkusza; ++i) {
    const TKolumnaOpis& k = KolumnyArkusza[i];
    s += "<td";
    // A width of 0 writes no attribute, so the browser gives "relacja" the space the other columns
    // leave.
    if (k.SzerokoscHtml > 0) s += " width=" + std::to_string(k.SzerokoscHtml);
    if (i != kRelacja) s += " align=center";
    if (i == kPrz || i == kPrzS) s += " style=" + q + Ramka + q;
    s += ">" + EscapujHtml(k.Naglowek) + "</td>";
  }
  return s + "</tr>";
}

}  // namespace

std::string EscapujHtml(std::string_view tekst) {
  std::string w;
  w.reserve(tekst.size());
  // Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character never equal
  // these four. A single pass also keeps the "&" of a new entity from being escaped again.
  for (char c : tekst) {
    switch (c) {
      case '<': w += "&lt;"; break;
      case '>': w += "&gt;"; break;
      case '&': w += "&amp;"; break;
      case '"': w += "&quot;"; break;
      default: w += c;
    }
  }
  return w;
}

std::string NaIso88592(std::string_view linia) {
  // A ">" inside a cell's text is already "&gt;" here, so the pattern meets only cells that are
  // really empty.
  return Utf8NaIso88592(ZamienWszystkie(std::string(linia), "></td>", ">&nbsp;</td>"));
}

std::vector<std::string> LinieEksportu(const std::vector<TWierszArkusza>& wiersze,
                                       const std::vector<std::string>& uwagi) {
  const std::string q = "\"";
  std::vector<std::string> l = {
      "<!DOCTYPE HTML PUBLIC " + q + "-//W3C//DTD HTML 4.0 Transitional//EN" + q + ">",
      "<html><head>",
      NaIso88592("<title>Rozkład jazdy</title>"),
      "<meta name=" + q + "Generator" + q + " content=" + q + "LUMO" + q + ">",
      "<meta http-equiv=" + q + "Content-type" + q + " content=" + q + "text/html; charset=iso-8859-2" + q + ">",
      "<style type=" + q + "text/css" + q + "><!--",
      "td{border-right: solid 1px #000000; border-bottom: solid 1px #000000; font-family: Verdana; "
      "font-size: 10pt; font-style: italic}",
      "body{font-family: Verdana; font-size: 10pt; font-style: italic}",
      "--></style>",
      "</head><body>",
      "<table cellpadding=5 cellspacing=0 border=0 style=" + q +
          "border-left: solid 1px #000000; border-top: solid 1px #000000" + q + ">",
      NaIso88592(NaglowekHtml()),
  };
  for (const TWierszArkusza& w : wiersze) l.push_back(NaIso88592(WierszHtml(w)));
  l.push_back("</table><br>");
  if (!uwagi.empty()) {
    l.push_back("uwagi:<br><br>");
    // Remarks are numbered from 1, and their "\" separators become spaces, so each remark stays
    // one line of the page.
    for (size_t i = 0; i < uwagi.size(); ++i)
      l.push_back(std::to_string(i + 1) + ") " +
                  NaIso88592(ZamienWszystkie(EscapujHtml(uwagi[i]), "\\", " ")) + "<br>");
  }
  l.push_back("</body></html>");
  return l;
}

std::string StronaEksportu(const std::vector<TWierszArkusza>& wiersze,
                           const std::vector<std::string>& uwagi) {
  std::string s;
  for (const std::string& l : LinieEksportu(wiersze, uwagi)) s += l + "\r\n";
  return s;
}

std::string NazwaPlikuEksportu(const std::string& nazwa, bool pierwszyFiltr) {
  // The name is compared in lower case, so "Plan.HTM" stays as it is while "Plan" becomes
  // "Plan.html".
  if (pierwszyFiltr && NaMale(nazwa).find(".htm") == std::string::npos) return nazwa + ".html";
  return nazwa;
}

}  // namespace lumo
