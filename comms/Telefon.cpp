// The telephone lines: ringing, answering and hanging up with the set's keys, the queue spoken
// by the main procedure, the conversation log, introductions and the repeat-back list.
#include "comms/Telefon.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// The five parties of the set and their lines.
struct TStronaLinii {
  int Linia;
  const char* Nazwa;
};
constexpr std::array<TStronaLinii, 5> StronyLinii = {{
    {0, "VEZUZU"}, {3, "Posterunek SKP"}, {5, "Testowo Wschodnie"}, {6, "Testowo Zachodnie"}, {9, "Wilamowice"},
}};

// Delay before the first queued sentence, some 4 to 6 seconds. KolejkujTel and Przedstaw draw it
// when CzasMowy is 0, so 0 also stands for "no countdown set".
int32_t PierwszaMowa() { return Random(2000) + 4000; }

}  // namespace

TTelefon::TTelefon(IStacjaTelefonu& stacja) : stacja_(stacja) {
  // The other lines keep an empty name, and PulpitTelWcisn and OtworzRozmowe ignore a line without
  // one.
  for (const TStronaLinii& s : StronyLinii) LinieTel[s.Linia].Nazwa = s.Nazwa;
}

std::string TTelefon::WzorTel(const TPolaTel& pola) const {
  return lumo::WzorTel(pola, stacja_.Czas(),
                       [this](const std::string& k, const std::string& t) { stacja_.DodajLog(k, t); });
}

int TTelefon::WlaczonaLinia() const {
  int znaleziona = -1;
  for (int i = 0; i < LiczbaLiniiTel; ++i) {
    if (!LinieTel[i].Wlaczona) continue;
    if (znaleziona >= 0) return -1;
    znaleziona = i;
  }
  return znaleziona;
}

// Marks a line as calling. A line already switched in is left alone, since nobody needs to be
// summoned to it.
void TTelefon::ZgloszenieTel(int linia) {
  if (!LiniaPoprawna(linia) || LinieTel[linia].Wlaczona) return;
  stacja_.MigajLampka(linia);
  // The bell starts only for the first call while no line is in use; a further call just blinks
  // its lamp. The test must come before Wywolanie is set below, or the line would find its own
  // call and never ring.
  if (!KilkaLinii &&
      std::none_of(LinieTel.begin(), LinieTel.end(), [](const TLiniaTel& l) { return l.Wlaczona || l.Wywolanie; }))
    stacja_.GrajDzwiek(FalaDzwonka);
  LinieTel[linia].Wywolanie = true;
  stacja_.ObnizTempo();
  if (stacja_.PowiadomOWywolaniu()) stacja_.DodajKomunikat("Telefon", LinieTel[linia].Nazwa + " żąda połączenia.");
}

void TTelefon::RozlaczLinie(TLiniaTel& l) {
  l.Rozmowa = false;
  PrzyciskKoniec = false;
  WyczyscListe();
  // A remark made inside the conversation goes with it; a call waits to be answered again.
  for (int i = l.Kolejka() - 1; i >= 0; --i) {
    if (l.Wzywa[i]) continue;
    l.Mowca.erase(l.Mowca.begin() + i);
    l.Tekst.erase(l.Tekst.begin() + i);
    l.Numer.erase(l.Numer.begin() + i);
    l.TekstPowt.erase(l.TekstPowt.begin() + i);
    l.DoPowt.erase(l.DoPowt.begin() + i);
    l.Wzywa.erase(l.Wzywa.begin() + i);
  }
}

void TTelefon::OdswiezLampy() {
  for (int i = 0; i < LiczbaLiniiTel; ++i) {
    const TLiniaTel& l = LinieTel[i];
    // With several lines switched in, their lamps blink like those of calling lines; a steady lamp
    // means the one line in use.
    if ((l.Wlaczona && KilkaLinii) || l.Wywolanie)
      stacja_.MigajLampka(i);
    else if (l.Wlaczona)
      stacja_.ZapalLampke(i);
    else
      stacja_.ZgasLampke(i);
  }
}

void TTelefon::PulpitTelWcisn(int n) {
  Edit1.Zmieniony = false;
  if (n >= PierwszyKlawiszLinii && n < PierwszyKlawiszLinii + LiczbaLiniiTel) {
    TLiniaTel& l = LinieTel[n - PierwszyKlawiszLinii];
    if (l.Nazwa.empty()) return;
    l.Wlaczona = !l.Wlaczona;
    if (l.Wlaczona) l.Wywolanie = false;
    if (l.Rozmowa && !l.Wlaczona) RozlaczLinie(l);
    // Switching a line off gives its party one to five minutes (60 s plus up to 240 s, in ms)
    // before Krok rings again for calls still queued; switching it in cancels that wait.
    l.CzasDzwonienia = l.Wlaczona ? 0 : (Random(240) + 60) * 1000;
    const int k = static_cast<int>(
        std::count_if(LinieTel.begin(), LinieTel.end(), [](const TLiniaTel& x) { return x.Wlaczona; }));
    // KilkaLinii still holds the state before this key, so the clip starts or stops only when the
    // count crosses between one and two. It has to be updated before OdswiezLampy, which reads it.
    if (k >= 2 && !KilkaLinii) stacja_.GrajDzwiek(FalaKilkuLinii);
    if (k <= 1 && KilkaLinii) stacja_.ZatrzymajDzwiek(FalaKilkuLinii);
    KilkaLinii = k >= 2;
    OdswiezLampy();
    const bool wywolanie =
        std::any_of(LinieTel.begin(), LinieTel.end(), [](const TLiniaTel& x) { return x.Wywolanie; });
    // Calls left waiting bring the bell back once the last line is switched off; while a line is
    // in use it stays silent.
    if (wywolanie && k == 0)
      stacja_.GrajDzwiek(FalaDzwonka);
    else
      stacja_.ZatrzymajDzwiek(FalaDzwonka);
  } else if (n == PrzyciskDzwonienia1 || n == PrzyciskDzwonienia2) {
    const int linia = WlaczonaLinia();
    if (linia < 0) return;
    stacja_.GrajDzwiek(FalaPrzerywacza);
    // During an open conversation the key only gives its sound; the party is already on the line.
    if (!LinieTel[linia].Rozmowa) stacja_.Dzwon(linia);
  }
}

void TTelefon::PulpitTelZwoln(int n) {
  if (n == PrzyciskDzwonienia1 || n == PrzyciskDzwonienia2) stacja_.ZatrzymajDzwiek(FalaPrzerywacza);
}

void TTelefon::OtworzRozmowe(int linia) {
  if (!LiniaPoprawna(linia)) return;
  TLiniaTel& l = LinieTel[linia];
  if (l.Rozmowa || l.Nazwa.empty() || !l.Wlaczona) return;
  l.Rozmowa = true;
  if (!Rozmowy.empty()) Rozmowy.push_back({});
  Rozmowy.push_back({"", std::string(PoczatekRozmowy) + l.Nazwa, true});
  Rozmowy.push_back({});
  // Lets the new conversation open with the same words that ended the previous one; DodajWypowiedz
  // would otherwise drop them as a repeat.
  OstatniaWypowiedz.clear();
}

// Splits a line the way DodajWypowiedz built it. In "[10:20] TF: abc" the search starts at index
// 8, past the clock's own colon, and finds the speaker's at 10: the bold part is "[10:20] TF:" and
// the rest " abc". A line that fits neither pattern stays plain.
TWierszRozmowy WierszRozmowyZTekstu(std::string tekst) {
  TWierszRozmowy w;
  if (tekst.rfind(PoczatekRozmowy, 0) == 0) {
    w.Szary = true;
  } else if (tekst.size() > 8 && tekst[0] == '[' && tekst[6] == ']' && tekst[7] == ' ') {
    // "[HH:MM] TF: ...": bold up to the speaker's colon.
    if (const size_t k = tekst.find(':', 8); k != std::string::npos && k > 8) {
      w.Pogrubione = tekst.substr(0, k + 1);
      tekst.erase(0, k + 1);
    }
  }
  w.Tekst = std::move(tekst);
  return w;
}

void TTelefon::DodajWypowiedz(const std::string& mowca, const std::string& tekst) {
  const std::string wypowiedz = mowca + ": " + tekst;
  // Only an immediate repeat by the same speaker is dropped, and it leaves DyzurnyMowil untouched
  // as well.
  if (wypowiedz == OstatniaWypowiedz) return;
  if (mowca == MowcaDyzurnego && !PrzyciskKoniec && !stacja_.BezTelKoniec()) DyzurnyMowil = true;
  Rozmowy.push_back({"[" + CzasKrotki(stacja_.Czas()) + "] " + mowca + ":", " " + tekst, false});
  OstatniaWypowiedz = wypowiedz;
}

// A sentence meets one of three fates: spoken at once in an open conversation if nothing is queued
// or odRazu is set, dropped if it is a mere remark with no conversation open, or queued otherwise.
void TTelefon::KolejkujTel(int linia, const std::string& mowca, const std::string& tekst,
                           const std::string& numer, const std::string& tekstPowt, bool powt,
                           bool wzywa, bool odRazu) {
  if (stacja_.BezPowtTel()) powt = false;
  if (!LiniaPoprawna(linia)) return;
  TLiniaTel& l = LinieTel[linia];
  if (wzywa || l.Rozmowa) stacja_.ObnizTempo();
  if (l.Rozmowa && (l.Kolejka() == 0 || odRazu)) {
    DodajWypowiedz(mowca, tekst);
    // The number is filled in only while the field lacks focus and holds nothing the user typed.
    if (!numer.empty() && !Edit1.Fokus && !(Edit1.Zmieniony && !Edit1.Tekst.empty())) Edit1.Tekst = numer;
    if (!tekstPowt.empty()) DodajParePowt(tekstPowt, "");
    if (powt) DodajParePowt(tekst, "");
    // The sentence jumped the queue, so the waiting ones get a fresh pause instead of following on
    // its heels.
    if (l.Kolejka() > 0) l.CzasMowy = PierwszaMowa();
    return;
  }
  if (!wzywa && !l.Rozmowa) return;
  // A post may report the same thing repeatedly while it waits for an answer; one copy per speaker
  // is enough.
  for (int i = 0; i < l.Kolejka(); ++i)
    if (l.Mowca[i] == mowca && l.Tekst[i] == tekst) return;
  if (!l.Wlaczona) ZgloszenieTel(linia);
  l.Mowca.push_back(mowca);
  l.Tekst.push_back(tekst);
  l.Numer.push_back(numer);
  l.TekstPowt.push_back(tekstPowt);
  l.DoPowt.push_back(powt);
  l.Wzywa.push_back(wzywa);
  if (l.CzasMowy == 0) l.CzasMowy = PierwszaMowa();
}

// Removes the sentence just spoken. If others remain, the countdown Krok has set stands as the
// pause before the next; after the last it returns to 0, so the next call draws a new first delay.
void TTelefon::UsunGlowe(TLiniaTel& l) {
  if (l.Kolejka() <= 1) {
    l.Mowca.clear();
    l.Tekst.clear();
    l.Numer.clear();
    l.TekstPowt.clear();
    l.DoPowt.clear();
    l.Wzywa.clear();
    l.CzasMowy = 0;
    return;
  }
  l.Mowca.erase(l.Mowca.begin());
  l.Tekst.erase(l.Tekst.begin());
  l.Numer.erase(l.Numer.begin());
  l.TekstPowt.erase(l.TekstPowt.begin());
  l.DoPowt.erase(l.DoPowt.begin());
  l.Wzywa.erase(l.Wzywa.begin());
}

void TTelefon::Krok(int32_t dt) {
  for (int i = 0; i < LiczbaLiniiTel; ++i) {
    TLiniaTel& l = LinieTel[i];
    if (l.CzasDzwonienia > 0) {
      l.CzasDzwonienia = std::max(0, l.CzasDzwonienia - dt);
      if (l.CzasDzwonienia == 0 && l.Kolejka() > 0) ZgloszenieTel(i);
    }
    // Sentences advance only in an open conversation; until OtworzRozmowe runs, calls simply wait
    // in the queue.
    if (!l.Rozmowa || l.Kolejka() == 0) continue;
    l.CzasMowy = std::max(0, l.CzasMowy - dt);
    if (l.CzasMowy > 0) continue;
    stacja_.ObnizTempo();
    DodajWypowiedz(l.Mowca[0], l.Tekst[0]);
    if (!l.Numer[0].empty() && !(Edit1.Zmieniony && (Edit1.Fokus || !Edit1.Tekst.empty())))
      Edit1.Tekst = l.Numer[0];
    if (!l.TekstPowt[0].empty()) DodajParePowt(l.TekstPowt[0], "");
    if (l.DoPowt[0]) DodajParePowt(l.Tekst[0], "");
    // 100 ms a character; a sentence read from a file may be longer than the countdown can hold.
    l.CzasMowy = static_cast<int32_t>(
        std::min<int64_t>(INT32_MAX, int64_t{DlugoscZnakow(l.Tekst[0])} * 100 + Random(1000)));
    UsunGlowe(l);
  }
}

void TTelefon::WyczyscOkno() {
  Rozmowy.clear();
  OstatniaWypowiedz.clear();
}

bool TTelefon::Przedstaw(int linia, const std::string& skrot, const std::string& nazwa,
                         const std::string& nazwisko, bool wzywa) {
  // The queue must be empty, so a party whose earlier call still waits is not introduced twice.
  if (!LiniaPoprawna(linia) || !wzywa || LinieTel[linia].Rozmowa || LinieTel[linia].Kolejka() != 0) return false;
  TLiniaTel& l = LinieTel[linia];
  TPolaTel p;
  p.Kod = "przedst";
  p.Nazwa = nazwa;
  p.Nazwa2 = nazwisko;
  l.Mowca.insert(l.Mowca.begin(), skrot);
  l.Tekst.insert(l.Tekst.begin(), WzorTel(p));
  l.Numer.insert(l.Numer.begin(), std::string());
  l.TekstPowt.insert(l.TekstPowt.begin(), std::string());
  l.DoPowt.insert(l.DoPowt.begin(), false);
  // Not marked as a call, so RozlaczLinie drops an unspoken introduction while the call behind it
  // stays.
  l.Wzywa.insert(l.Wzywa.begin(), false);
  if (l.CzasMowy == 0) l.CzasMowy = PierwszaMowa();
  return true;
}

void TTelefon::PrzedstawSie(int linia, const std::string& skrot, const std::string& nazwa,
                            TPostR* post, const std::string& tekst, const std::string& numer,
                            const std::string& tekstPowt, bool powt, bool wzywa, bool odRazu) {
  // Przedstaw has to run before KolejkujTel: once the sentence is queued the line no longer counts
  // as idle and the introduction would be skipped. Without a post the introduction simply carries
  // no surname.
  if (Przedstaw(linia, skrot, nazwa, post ? post->NazwiskoDyzurnego() : std::string(), wzywa) && post &&
      !stacja_.BezTelKoniec())
    post->RozpocznijRozmowe();
  KolejkujTel(linia, skrot, tekst, numer, tekstPowt, powt, wzywa, odRazu);
}

void TTelefon::PrzedstawSieD(int linia, const std::string& skrot, const std::string& nazwa,
                             TPostD* post, const std::string& tekst, const std::string& numer,
                             const std::string& tekstPowt, bool powt, bool wzywa, bool odRazu) {
  if (Przedstaw(linia, skrot, nazwa, post ? post->NazwiskoDyzurnego() : std::string(), wzywa) && post &&
      !stacja_.BezTelKoniec())
    post->RozpocznijRozmowe();
  KolejkujTel(linia, skrot, tekst, numer, tekstPowt, powt, wzywa, odRazu);
}

void TTelefon::DodajParePowt(const std::string& klucz, const std::string& wartosc) {
  ParyPowt.Dodaj(klucz, wartosc);
}

// Packs the list as "elements|sentences": whole numbers and times joined by commas, all other keys
// by spaces. Keys "441", "52" and "Abc." give "441, 52|Abc.". A bar inside a key becomes "&$", so
// the first bar is always the separator.
std::string TTelefon::ZbierzPary() const {
  std::string elementy, zdania;
  std::unordered_set<std::string> wziete;  // keys taken, folded to capitals
  for (const TParaPowt& p : ParyPowt) {
    // Keys that differ only in case count as one, and the first spelling is kept.
    if (!wziete.insert(NaWielkie(p.Klucz)).second) continue;
    if (TekstJestCalkowita(p.Klucz) || MsGodziny(p.Klucz) >= 0)
      elementy += (elementy.empty() ? "" : ", ") + p.Klucz;
    else
      zdania += (zdania.empty() ? "" : " ") + p.Klucz;
  }
  return ZamienWszystko(elementy, "|", "&$") + "|" + ZamienWszystko(zdania, "|", "&$");
}

// Reverses ZbierzPary, also for text without a bar, which is then all elements. "441|Abc." gives
// the "ok" phrase for 441 followed by " Powtarzam: Abc.".
std::string TTelefon::Powtorzenie(const std::string& tekst) const {
  const size_t k = tekst.find('|');
  std::string a = tekst.substr(0, k), b;
  // Stray bars are removed before "&$" is turned back, otherwise the restored ones would vanish
  // too.
  if (k != std::string::npos) b = ZamienWszystko(tekst.substr(k + 1), "|", "");
  a = ZamienWszystko(a, "&$", "|");
  b = ZamienWszystko(b, "&$", "|");
  TPolaTel p;
  p.Kod = "ok";
  p.Numer = a;
  if (b.empty()) return WzorTel(p);
  if (a.empty()) return "Powtarzam: " + b;
  return WzorTel(p) + " Powtarzam: " + b;
}

// True only on the first report of a track, until UsunAwrbl forgets it.
bool TTelefon::DodajAwrbl(int tor) {
  const auto t = static_cast<uint8_t>(tor);
  if (std::find(ZgloszoneAwrbl.begin(), ZgloszoneAwrbl.end(), t) != ZgloszoneAwrbl.end()) return false;
  ZgloszoneAwrbl.push_back(t);
  return true;
}

void TTelefon::UsunAwrbl(int tor) {
  const auto t = static_cast<uint8_t>(tor);
  for (size_t i = 0; i < ZgloszoneAwrbl.size();) {
    if (ZgloszoneAwrbl[i] == t) {
      // The last entry fills the gap, so order is not kept, and i stays put because the moved
      // entry has yet to be checked.
      ZgloszoneAwrbl[i] = ZgloszoneAwrbl.back();
      ZgloszoneAwrbl.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace lumo
