// The state file's sections of the settings and the view ("ustawienia"), the event log
// ("debuglog") and the sounds ("dźwięk").
#include <cmath>

#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "comms/PolaStanu.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"

namespace lumo {

namespace {

// The bytes of "ustawienia" before its two strings and after them.
constexpr size_t BajtyPrzedTekstami = 18, BajtyPoTekstach = 13;

// The view's scale keeps within what its wheel allows.
constexpr float NajmniejszaSkala = 0.05f, NajwiekszaSkala = 100.0f;

void Odmow(const std::string& opis) { throw TBladStrumienia(opis); }

// A level of the settings dialog's sliders.
uint8_t Poziom(TCzytnikStanu& c) {
  const uint8_t v = c.Byte();
  if (v > 10) Odmow("Niewłaściwy poziom ustawień (" + std::to_string(v) + ").");
  return v;
}

// A length of a string skipped by position: the bytes must be there.
void PominTekst(TOdczytStrumienia& o) {
  const int32_t n = o.Integer();
  if (n > 0) o.Pomin(static_cast<size_t>(n));
}

}  // namespace

// ---- "ustawienia" ---------------------------------------------------------------------------

void ZapiszUstawieniaStanu(TStacja& s, TZapisStrumienia& z) {
  const TStanWidoku& v = *s.Widok;
  const TUstawienia& u = s.Ustawienia;
  z.Single(v.WidokX);
  z.Single(v.WidokY);
  z.Single(v.WidokSkala);
  z.Integer(s.PozycjaPrzedPauza);
  z.Boolean(u.WylDzw);
  z.Boolean(v.SledzenieSkladu);
  z.String(v.TekstSkladu);
  z.String(u.Nazwisko);
  z.Byte(s.WidokRozkladu);
  z.Boolean(u.PotwTel);
  z.Boolean(u.BezTelKoniec);
  z.Boolean(u.BezPowtTel);
  z.Boolean(u.BezzwlUsuwUst);
  z.Integer(u.ZapisujCo);
  z.Byte(u.Opoznienia);
  z.Byte(u.RuchDod);
  z.Byte(u.Glosnosc);
  z.Byte(u.Usterki);
}

bool WczytajUstawieniaStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  w.Ustawienia.reset();
  if (!w.ZPliku) {
    // A start state keeps the user's settings, view and surname: the section is passed over.
    o.Pomin(BajtyPrzedTekstami);
    PominTekst(o);
    PominTekst(o);
    o.Pomin(BajtyPoTekstach);
    return true;
  }
  TCzytnikStanu c(o);
  TUstawieniaStanu u;
  u.WidokX = o.Single();
  u.WidokY = o.Single();
  u.WidokSkala = o.Single();
  if (!std::isfinite(u.WidokX) || !std::isfinite(u.WidokY) ||
      !(u.WidokSkala >= NajmniejszaSkala && u.WidokSkala <= NajwiekszaSkala))
    Odmow("Niewłaściwe położenie lub skala widoku.");
  u.PozycjaPrzedPauza = o.Integer();
  if (u.PozycjaPrzedPauza < 0 || u.PozycjaPrzedPauza > NajwyzszaPozycjaTempa)
    Odmow("Niewłaściwa pozycja tempa sprzed pauzy (" + std::to_string(u.PozycjaPrzedPauza) + ").");
  u.WylDzw = c.Flaga();
  u.SledzenieSkladu = c.Flaga();
  u.TekstSkladu = c.Tekst();
  u.Nazwisko = c.Tekst();
  u.WidokRozkladu = c.Flaga() ? 1 : 0;
  u.PotwTel = c.Flaga();
  u.BezTelKoniec = c.Flaga();
  u.BezPowtTel = c.Flaga();
  u.BezzwlUsuwUst = c.Flaga();
  u.ZapisujCo = o.Integer();
  u.Opoznienia = Poziom(c);
  u.RuchDod = Poziom(c);
  u.Glosnosc = Poziom(c);
  u.Usterki = Poziom(c);
  w.Ustawienia = std::move(u);
  return true;
}

void ZatwierdzUstawieniaStanu(TStacja& s, TWczytanyStan& w) {
  if (!w.Ustawienia) return;
  const TUstawieniaStanu& u = *w.Ustawienia;
  TStanWidoku& v = *s.Widok;
  v.WidokX = u.WidokX;
  v.WidokY = u.WidokY;
  v.WidokSkala = u.WidokSkala;
  v.SledzenieSkladu = u.SledzenieSkladu;
  v.TekstSkladu = u.TekstSkladu;
  s.PozycjaPrzedPauza = u.PozycjaPrzedPauza;
  s.PauzaZaznaczona = u.PozycjaPrzedPauza != 0;
  s.WidokRozkladu = u.WidokRozkladu;
  TUstawienia& t = s.Ustawienia;
  t.WylDzw = u.WylDzw;
  t.Nazwisko = u.Nazwisko;
  t.PotwTel = u.PotwTel;
  t.BezTelKoniec = u.BezTelKoniec;
  t.BezPowtTel = u.BezPowtTel;
  t.BezzwlUsuwUst = u.BezzwlUsuwUst;
  t.ZapisujCo = u.ZapisujCo;
  // The levels reach their users through their setters once everything is in place.
  t.Opoznienia = u.Opoznienia;
  t.RuchDod = u.RuchDod;
  t.Glosnosc = u.Glosnosc;
  t.Usterki = u.Usterki;
}

// ---- "debuglog" -----------------------------------------------------------------------------

void ZapiszDziennikStanu(TStacja& s, TZapisStrumienia& z) {
  z.Integer(static_cast<int32_t>(s.LinieLogu.size()));
  for (const std::string& l : s.LinieLogu) z.String(l);
  z.Boolean(s.Ustawienia.Logowanie);
  z.Boolean(s.DefektNaZadanie);
}

bool WczytajDziennikStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w) {
  TCzytnikStanu c(o);
  w.LinieLogu.assign(static_cast<size_t>(o.Licznik(4)), {});
  for (std::string& l : w.LinieLogu) l = c.Tekst();
  w.Logowanie = c.Flaga();
  w.DefektNaZadanie = c.Flaga();
  // A start state leaves the engine's debug mode as the debug window has it.
  w.Debugmode = s.SRK1->Debugmode;
  return true;
}

void ZatwierdzDziennikStanu(TStacja& s, TWczytanyStan& w) {
  s.LinieLogu = std::move(w.LinieLogu);
  if (w.ZPliku && s.Gotowy) s.Ustawienia.Logowanie = w.Logowanie;
  if (!w.ZPliku && s.Gotowy) s.SRK1->Debugmode = w.Debugmode;
  s.DefektNaZadanie = w.DefektNaZadanie;
}

// ---- "dźwięk" -------------------------------------------------------------------------------

void ZapiszDzwiekStanu(TStacja& s, TZapisStrumienia& z) {
  z.Boolean(s.Telefon->KilkaLinii);
  z.Surowe(s.GrajaceFale.data(), s.GrajaceFale.size());
}

bool WczytajDzwiekStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TCzytnikStanu c(o);
  w.KilkaLinii = c.Flaga();
  for (uint8_t& f : w.GrajaceFale) f = c.Flaga() ? 1 : 0;
  return true;
}

void ZatwierdzDzwiekStanu(TStacja& s, TWczytanyStan& w) {
  s.Telefon->KilkaLinii = w.KilkaLinii;
  s.GrajaceFale = w.GrajaceFale;
}

}  // namespace lumo
