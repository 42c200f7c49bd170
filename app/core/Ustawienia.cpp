/*
 * Moves the settings between the ini file and TUstawienia and works out the start-up times from
 * two of them. WczytajUstawienia fills the fields first; CzytajCzasyStartowe then interprets the
 * texts in Start and Zapis and may replace other settings in memory; ZapiszUstawienia writes the
 * result back. The middle step must follow the reading, because it keeps a copy of the loaded
 * values that the writing step later relies on.
 */
#include "app/core/Ustawienia.h"

#include <filesystem>

#include "app/core/Foldery.h"
#include "platform/Ini.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr const char* SekcjaUstawien = "Ustawienia";
constexpr const char* SekcjaDebugowania = "Debugowanie";

// A key that is missing or does not hold a whole number keeps the default.
int32_t CzytajLiczbe(const TPlikIni& ini, const char* sekcja, const char* klucz, int32_t domyslna) {
  if (!ini.JestKlucz(sekcja, klucz)) return domyslna;
  return TekstNaCalkowitaDef(ini.CzytajTekst(sekcja, klucz, ""), domyslna);
}

bool CzytajLogiczna(const TPlikIni& ini, const char* sekcja, const char* klucz, bool domyslna) {
  // Any whole number other than 0 reads as true; a word in place of a number keeps the default.
  return CzytajLiczbe(ini, sekcja, klucz, domyslna ? 1 : 0) != 0;
}

uint8_t CzytajPoziom(const TPlikIni& ini, const char* klucz, uint8_t domyslny) {
  return PrzytnijPoziom(CzytajLiczbe(ini, SekcjaUstawien, klucz, domyslny));
}

// Takes at most two digits and leaves i on the first character not used. From "123" it takes 12
// and stops at the 3, so the caller's test for a colon or the end of the text refuses it.
bool CzytajCyfry(std::string_view t, size_t& i, int& wartosc) {
  size_t poczatek = i;
  wartosc = 0;
  while (i < t.size() && i - poczatek < 2 && t[i] >= '0' && t[i] <= '9') {
    wartosc = wartosc * 10 + (t[i] - '0');
    ++i;
  }
  return i > poczatek;
}

}  // namespace

// The limits are applied before the narrowing cast; a bare cast would turn 260 into 4.
uint8_t PrzytnijPoziom(int64_t poziom) {
  if (poziom > 10) return 10;
  if (poziom < 0) return 0;
  return static_cast<uint8_t>(poziom);
}

std::string NazwiskoZPola(std::string_view tekst) {
  std::string w = TekstUzytkownika(tekst);
  // The unsigned cast matters where char is signed: the bytes of Polish letters in UTF-8 would be
  // negative there, compare below 0x20 and become spaces.
  for (char& c : w)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return Obetnij(w);
}

// On failure dni is left untouched. "7:12" gives 25920 / 86400 = 0.3, and "7:5" is accepted as
// five minutes past seven.
bool CzytajGodzine(std::string_view tekst, double& dni) {
  std::string t = Obetnij(tekst);
  size_t i = 0;
  int h = 0, m = 0, s = 0;
  if (!CzytajCyfry(t, i, h) || i >= t.size() || t[i] != ':') return false;
  ++i;
  if (!CzytajCyfry(t, i, m)) return false;
  if (i < t.size()) {
    if (t[i] != ':') return false;
    ++i;
    if (!CzytajCyfry(t, i, s) || i != t.size()) return false;
  }
  if (h > 23 || m > 59 || s > 59) return false;
  dni = (h * 3600.0 + m * 60.0 + s) / 86400.0;
  return true;
}

TKluczCzasu CzytajKluczCzasu(std::string_view tekst, std::string_view nazwaKlucza) {
  TKluczCzasu w;
  if (DlugoscZnakow(tekst) < 6) return w;
  char c = tekst[0];
  // Not a day at all (a non-digit, or "0" for the day before Monday): the key has no effect.
  if (c < '1' || c > '9') return w;
  int d = c - '0';
  if (d > 7) {
    // A day outside the week would put the clocks outside their [0, 7) days.
    w.Blad = "Pominięto ustawienie „" + std::string(nazwaKlucza) + "” = „" + std::string(tekst) +
             "”: dzień tygodnia musi być cyfrą od 1 (poniedziałek) do 7 (niedziela).";
    return w;
  }
  // From here the day alone is enough: if the time cannot be read, the value stays at the day's
  // midnight and Pelny stays false.
  w.Jest = true;
  w.Wartosc = d - 1;
  double godzina = 0;
  if (CzytajGodzine(UsunZnaki(tekst, 1, 2), godzina)) {
    // "3 07:12" gives day 2, counted from Monday as 0, plus 0.3, so 2.3.
    w.Wartosc += godzina;
    w.Pelny = true;
  }
  return w;
}

void WczytajUstawienia(const TPlikIni& ini, TUstawienia& u) {
  const char* s = SekcjaUstawien;
  u.Nazwisko = ini.CzytajTekst(s, "Nazwisko", u.Nazwisko);
  u.ZapisujCo = CzytajLiczbe(ini, s, "ZapisujCo", u.ZapisujCo);
  u.BezzwlUsuwUst = CzytajLogiczna(ini, s, "BezzwlUsuwUst", u.BezzwlUsuwUst);
  u.PotwTel = CzytajLogiczna(ini, s, "PotwTel", u.PotwTel);
  u.BezTelKoniec = CzytajLogiczna(ini, s, "BezTelKoniec", u.BezTelKoniec);
  u.BezPowtTel = CzytajLogiczna(ini, s, "BezPowtTel", u.BezPowtTel);
  u.Glosnosc = CzytajPoziom(ini, "Glosnosc", u.Glosnosc);
  u.WylDzw = CzytajLogiczna(ini, s, "WylDzw", u.WylDzw);
  u.Usterki = CzytajPoziom(ini, "Usterki", u.Usterki);
  u.RuchDod = CzytajPoziom(ini, "RuchDod", u.RuchDod);
  u.Opoznienia = CzytajPoziom(ini, "Opoznienia", u.Opoznienia);
  const char* d = SekcjaDebugowania;
  u.Logowanie = CzytajLogiczna(ini, d, "Logowanie", u.Logowanie);
  u.DebugTSRK = CzytajLogiczna(ini, d, "DebugTSRK", u.DebugTSRK);
  u.Start = ini.CzytajTekst(d, "Start", u.Start);
  u.Zapis = ini.CzytajTekst(d, "Zapis", u.Zapis);
  u.Rozklad = ini.CzytajTekst(d, "Rozklad", u.Rozklad);
}

TCzasyStartowe CzytajCzasyStartowe(TUstawienia& u, TNadpisaniaStartowe& nadpisania) {
  TCzasyStartowe w;
  TKluczCzasu start = CzytajKluczCzasu(u.Start, "Start");
  if (!start.Blad.empty()) w.Bledy.push_back({"Ustawienia", start.Blad});
  if (start.Jest) {
    w.CzasStartu = start.Wartosc;
    if (start.Pelny) w.Opis = "start od " + u.Start;
  }
  TKluczCzasu zapis = CzytajKluczCzasu(u.Zapis, "Zapis");
  if (!zapis.Blad.empty()) w.Bledy.push_back({"Ustawienia", zapis.Blad});
  if (zapis.Jest) {
    w.CzasZapisuStartowego = zapis.Wartosc;
    // A key with only a day sets the save time but leaves the settings and the description alone.
    if (zapis.Pelny) {
      if (!w.Opis.empty()) w.Opis += ", ";
      w.Opis += "automatyczny zapis o " + u.Zapis;
      nadpisania.Aktywne = true;
      // The copy must be taken before the assignments below, or the overrides would be kept as the
      // file's values.
      nadpisania.ZPliku = u;
      u.Usterki = 0;
      u.RuchDod = 10;
      u.Opoznienia = 0;
      u.Logowanie = false;
      u.ZapisujCo = 0;
      u.BezTelKoniec = false;
      u.BezPowtTel = false;
    }
  }
  return w;
}

TWynikZapisu ZapiszUstawienia(const std::string& sciezka, const TUstawienia& u,
                      const TNadpisaniaStartowe& nadpisania) {
  // A value still standing at its start-file override goes back to the file as the file gave it.
  const TUstawienia& p = nadpisania.ZPliku;
  const bool n = nadpisania.Aktywne;
  // With 5 in the file and an override of 0, a current 0 is written as 5, while a current 3 is
  // written as 3. Outside the start-file mode the current value is used.
  auto wybierz = [n](auto biezaca, auto nadpisana, auto zPliku) {
    return (n && biezaca == nadpisana) ? zPliku : biezaca;
  };
  const std::filesystem::path katalog = std::filesystem::path(sciezka).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (!katalog.empty()) UtworzFolder(katalog.string());

  TPlikIni ini(sciezka);
  const char* s = SekcjaUstawien;
  ini.ZapiszTekst(s, "Nazwisko", u.Nazwisko);
  ini.ZapiszCalkowita(s, "ZapisujCo", wybierz(u.ZapisujCo, 0, p.ZapisujCo));
  ini.ZapiszCalkowita(s, "BezzwlUsuwUst", u.BezzwlUsuwUst ? 1 : 0);
  ini.ZapiszCalkowita(s, "PotwTel", u.PotwTel ? 1 : 0);
  ini.ZapiszCalkowita(s, "BezTelKoniec", wybierz(u.BezTelKoniec, false, p.BezTelKoniec) ? 1 : 0);
  ini.ZapiszCalkowita(s, "BezPowtTel", wybierz(u.BezPowtTel, false, p.BezPowtTel) ? 1 : 0);
  ini.ZapiszCalkowita(s, "Glosnosc", u.Glosnosc);
  ini.ZapiszCalkowita(s, "WylDzw", u.WylDzw ? 1 : 0);
  ini.ZapiszCalkowita(s, "Usterki", wybierz(u.Usterki, uint8_t{0}, p.Usterki));
  ini.ZapiszCalkowita(s, "RuchDod", wybierz(u.RuchDod, uint8_t{10}, p.RuchDod));
  ini.ZapiszCalkowita(s, "Opoznienia", wybierz(u.Opoznienia, uint8_t{0}, p.Opoznienia));
  const char* d = SekcjaDebugowania;
  ini.ZapiszCalkowita(d, "Logowanie", wybierz(u.Logowanie, false, p.Logowanie) ? 1 : 0);
  ini.ZapiszCalkowita(d, "DebugTSRK", u.DebugTSRK ? 1 : 0);
  return ini.Zachowaj();
}

}  // namespace lumo
