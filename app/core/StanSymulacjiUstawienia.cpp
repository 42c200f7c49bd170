// The state file's sections of the settings and the view ("ustawienia"), the event log
// ("debuglog") and the sounds ("dźwięk").
#include <cmath>

#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/PolaBloku.h"

namespace lumo {

namespace {

// The view's scale keeps within what its wheel allows.
constexpr float NajmniejszaSkala = 0.05f, NajwiekszaSkala = 100.0f;

void Odmow(const std::string& opis) { throw TBladStrumienia(opis); }

template <class K, class U>
void PolaUstawien(K& k, U& u) {
  k(u.WidokX);
  k(u.WidokY);
  k(u.WidokSkala);
  k(u.PozycjaPrzedPauza);
  k(u.WylDzw);
  k(u.SledzenieSkladu);
  k.Tekst(u.TekstSkladu);
  k.Tekst(u.Nazwisko);
  // The timetable's view: 0 or 1.
  k.W(u.WidokRozkladu, 0, 1);
  for (auto* f : {&u.PotwTel, &u.BezTelKoniec, &u.BezPowtTel, &u.BezzwlUsuwUst}) k(*f);
  k(u.ZapisujCo);
  for (auto* p : {&u.Opoznienia, &u.RuchDod, &u.Glosnosc, &u.Usterki}) k(*p);
}

// Each field of the section beside the live one it stands for, for copying either way.
template <class F>
void ParyUstawien(TStacja& s, TUstawieniaStanu& u, F przepisz) {
  TStanWidoku& v = *s.Widok;
  TUstawienia& t = s.Ustawienia;
  przepisz(v.WidokX, u.WidokX);
  przepisz(v.WidokY, u.WidokY);
  przepisz(v.WidokSkala, u.WidokSkala);
  przepisz(s.PozycjaPrzedPauza, u.PozycjaPrzedPauza);
  przepisz(t.WylDzw, u.WylDzw);
  przepisz(v.SledzenieSkladu, u.SledzenieSkladu);
  przepisz(v.TekstSkladu, u.TekstSkladu);
  przepisz(t.Nazwisko, u.Nazwisko);
  przepisz(s.WidokRozkladu, u.WidokRozkladu);
  przepisz(t.PotwTel, u.PotwTel);
  przepisz(t.BezTelKoniec, u.BezTelKoniec);
  przepisz(t.BezPowtTel, u.BezPowtTel);
  przepisz(t.BezzwlUsuwUst, u.BezzwlUsuwUst);
  przepisz(t.ZapisujCo, u.ZapisujCo);
  przepisz(t.Opoznienia, u.Opoznienia);
  przepisz(t.RuchDod, u.RuchDod);
  przepisz(t.Glosnosc, u.Glosnosc);
  przepisz(t.Usterki, u.Usterki);
}

// A level of the settings dialog's sliders.
void SprawdzPoziom(uint8_t v) {
  if (v > 10) Odmow("Niewłaściwy poziom ustawień (" + std::to_string(v) + ").");
}

template <class K, class D>
void PolaDziennika(K& k, D& d) {
  if constexpr (K::Odczyt) {
    Lista(k, d.LinieLogu, [](auto& k, auto& l) { k.Tekst(l); });
  } else {
    // A String a line, through the bytes kept from the last save.
    const auto& linie = d.LinieLogu;
    k.Licznik(linie.size(), 0, 0);
    k.Wiersze(d.Pamiec, linie.size(), [&](size_t i, const auto& dopisz) { dopisz(linie[i]); }, d.Niezmienionych);
  }
  k(d.Logowanie);
  k(d.DefektNaZadanie);
}

struct TWidokDziennika {
  const std::vector<std::string>& LinieLogu;
  bool Logowanie, DefektNaZadanie;
  TPamiecWierszy& Pamiec;
  size_t Niezmienionych;  // first lines unchanged since the last save
};

template <class K, class D>
void PolaDzwieku(K& k, D& d) {
  k(d.KilkaLinii);
  for (auto& f : d.GrajaceFale) k.W(f, 0, 1);
}

struct TWidokDzwieku {
  bool KilkaLinii;
  const std::array<uint8_t, 40>& GrajaceFale;
};

}  // namespace

// ---- "ustawienia" ---------------------------------------------------------------------------

void ZapiszUstawieniaStanu(TStacja& s, TZapisStrumienia& z) {
  TUstawieniaStanu w;
  ParyUstawien(s, w, [](auto& zywe, auto& zapisane) { zapisane = zywe; });
  TZapisBloku k(z);
  PolaUstawien(k, w);
}

bool WczytajUstawieniaStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  w.Ustawienia.reset();
  TUstawieniaStanu u;
  TOdczytBloku k(o, "ustawień");
  PolaUstawien(k, u);
  // A start state keeps the user's settings, view and surname: the section is passed over.
  if (!w.ZPliku) return true;
  if (!std::isfinite(u.WidokX) || !std::isfinite(u.WidokY) ||
      !(u.WidokSkala >= NajmniejszaSkala && u.WidokSkala <= NajwiekszaSkala))
    Odmow("Niewłaściwe położenie lub skala widoku.");
  if (u.PozycjaPrzedPauza < 0 || u.PozycjaPrzedPauza > NajwyzszaPozycjaTempa)
    Odmow("Niewłaściwa pozycja tempa sprzed pauzy (" + std::to_string(u.PozycjaPrzedPauza) + ").");
  for (const uint8_t p : {u.Opoznienia, u.RuchDod, u.Glosnosc, u.Usterki}) SprawdzPoziom(p);
  w.Ustawienia = std::move(u);
  return true;
}

void ZatwierdzUstawieniaStanu(TStacja& s, TWczytanyStan& w) {
  if (!w.Ustawienia) return;
  // The levels reach their users through their setters once everything is in place.
  ParyUstawien(s, *w.Ustawienia, [](auto& zywe, auto& zapisane) { zywe = zapisane; });
  s.PauzaZaznaczona = s.PozycjaPrzedPauza != 0;
}

// ---- "debuglog" -----------------------------------------------------------------------------

void ZapiszDziennikStanu(TStacja& s, TZapisStrumienia& z) {
  // Marked before the bytes are made: a save cut short leaves kept only lines it was given.
  const size_t niezmienionych = s.LinieLogu.Niezmienione();
  s.LinieLogu.Oznacz();
  const TWidokDziennika d{s.LinieLogu, s.Ustawienia.Logowanie, s.DefektNaZadanie, s.PamiecLoguZapisu,
                          niezmienionych};
  TZapisBloku k(z);
  PolaDziennika(k, d);
}

bool WczytajDziennikStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w) {
  TOdczytBloku k(o, "dziennika");
  PolaDziennika(k, w);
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
  const TWidokDzwieku d{s.Telefon->KilkaLinii, s.GrajaceFale};
  TZapisBloku k(z);
  PolaDzwieku(k, d);
}

bool WczytajDzwiekStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TOdczytBloku k(o, "dźwięku");
  PolaDzwieku(k, w);
  return true;
}

void ZatwierdzDzwiekStanu(TStacja& s, TWczytanyStan& w) {
  s.Telefon->KilkaLinii = w.KilkaLinii;
  s.GrajaceFale = w.GrajaceFale;
}

}  // namespace lumo
