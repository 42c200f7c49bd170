/*
 * Turns a button pressed for a keeper's post into a telephone announcement and then applies it to
 * that post. TelefonogramDlaPostD only decides: from the post's settings and the button's fields
 * it picks the phrase code and the fields the sentence may use, or leaves the result inactive.
 * PrzyjmijTelefonogramD takes that result with the finished sentence, updates the post and
 * registers what the keeper repeats back. Both switch on the same button code, so a code added to
 * one usually needs its counterpart in the other.
 */
#include "comms/TelefonogramyPostD.h"

#include <string_view>

#include "platform/Liczby.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

bool Manewr(const std::string& numer) { return numer.find("manewr") != std::string::npos; }

// The shunting rule: a shunting number carries the track, so the sentence names it.
std::string NumerZdania(const TPolaPrzyciskuD& p) { return Manewr(p.Numer) ? "manewr" + p.Tor : p.Numer; }

// Telephone announcement on a track of the keeper's end-of-train list (or on no track at all)
// is the end-of-train reporting.
bool SygnalyKonca(const TArgumentyPostD& a, const std::string& tor) {
  // Without a list there is no end-of-train reporting, not even for an announcement that names no
  // track.
  if (std::string_view(a.ToryPSKP).empty()) return false;
  // Commas around both sides force whole entries to match: in "1,12" track 1 is found, but track 2
  // is not.
  return tor.empty() || ("," + std::string(a.ToryPSKP) + ",").find("," + tor + ",") != std::string::npos;
}

// The rest of a shunting number that names the runs ("manewr3" -> "3"), empty for none.
std::string ResztaManewru(const std::string& numer) {
  if (DlugoscZnakow(numer) > 6 && RowneBezWielkosci(KopiujZnaki(numer, 1, 6), "manewr"))
    return KopiujZnaki(numer, 7, DlugoscZnakow(numer) - 6);
  return "";
}

// Gives -1 when no number follows the word or no crossing is marked '1' in Przejazdy; "manewr3"
// gives 3 if one is.
int32_t LiczbaManewrow(const TArgumentyPostD& a, const std::string& numer) {
  const std::string reszta = ResztaManewru(numer);
  if (reszta.empty() || std::string_view(a.Przejazdy).find('1') == std::string_view::npos) return -1;
  return TekstNaCalkowitaDef(reszta, -1);
}

}  // namespace

TTelefonogramD TelefonogramDlaPostD(const TArgumentyPostD& a, const TPolaPrzyciskuD& p) {
  TTelefonogramD t;
  // The only place that sets Dziala, so a case that breaks before calling it yields an inactive
  // button.
  auto zdanie = [&](const char* kod) {
    t.Dziala = true;
    t.Kod = kod;
  };
  const bool numer = !p.Numer.empty();
  switch (p.Kod) {
    case 4:
      if (!a.Zezwolenia || !numer) break;
      zdanie("dpoz");
      t.Numer = NumerZdania(p);
      t.TorTylkoManewr = true;
      break;
    case 6:
      if (!numer || a.BezOdjazdow) break;
      zdanie("odj");
      t.Numer = NumerZdania(p);
      t.Czas = p.Czas;
      // A shunting number already contains the track through NumerZdania, so track and destination
      // are left out.
      if (!Manewr(p.Numer)) {
        t.Tor = p.Tor;
        t.Cel = p.Cel;
      }
      break;
    case 7:
      if (!numer) break;
      // A post that gives permissions gets the "przyj" phrase; one that merely wants arrivals
      // announced gets "wjedzie" with the track; for the rest the button is dead.
      if (a.Zezwolenia) {
        zdanie("przyj");
      } else if (a.ZapowiadajPrzyjazdy) {
        zdanie("wjedzie");
        t.Tor = p.Tor;
      } else {
        break;
      }
      t.Numer = NumerZdania(p);
      t.Czas = p.Czas;
      t.TorTylkoManewr = true;
      break;
    case 8:
      if (!a.Zezwolenia || !numer) break;
      zdanie("zatrzmc");
      t.Numer = NumerZdania(p);
      t.TorTylkoManewr = true;
      break;
    case 9:
      if (!numer) break;
      zdanie("zatrz");
      t.Numer = NumerZdania(p);
      t.TorTylkoManewr = true;
      break;
    case 12:
    case 13: {
      const bool skp = SygnalyKonca(a, p.Tor);
      zdanie(p.Kod == 12 ? (skp ? "wskp" : "wtzp") : (skp ? "oskp" : "otzp"));
      t.Tor = p.Tor;
      t.Czas = p.Czas;
      // Besides shaping the sentence, this tells PrzyjmijTelefonogramD whether to call TelTZP
      // (true) or TelSKP (false).
      t.Kierunek = !skp;
      if (p.Kod == 12) {
        t.Powod = p.Powod;
        t.CzyscPowod = true;
      }
      break;
    }
    case 18:
      // With a track the message concerns that track; without one it asks for the crossing to be
      // closed, which needs a post with neither permissions nor BezOdjazdow.
      if (!p.Tor.empty()) {
        zdanie("zmk");
        t.Tor = p.Tor;
        t.Czas = p.Czas;
        t.Powod = p.Powod;
        t.Kierunek = true;
        t.CzyscPowod = true;
      } else if (!a.Zezwolenia && !a.BezOdjazdow) {
        zdanie("zmkp");
        t.Numer = ResztaManewru(p.Numer);
      }
      break;
    case 19:
      if (!p.Tor.empty()) {
        zdanie("ozmk");
        t.Tor = p.Tor;
        t.Czas = p.Czas;
        t.Kierunek = true;
      } else if (!a.Zezwolenia && !a.BezOdjazdow) {
        zdanie("otwp");
      }
      break;
    default:
      // 2, 3, 5, 10, 11, 16, 17 are not for this post; two-way running (14, 15) needs the
      // permissions the keeper's line does not give.
      break;
  }
  return t;
}

void PrzyjmijTelefonogramD(TPostD& post, const TArgumentyPostD& a, const TPolaPrzyciskuD& p,
                           const TTelefonogramD& t, const std::string& zdanie, bool bezPowtTel) {
  if (!t.Dziala) return;
  // Tags use the number in small letters, so a later withdrawal matches however the number was
  // typed.
  const std::string male = NaMale(p.Numer);
  // The keeper repeats the sentence back, tagged so that a later message can withdraw it; with
  // repeating off, the number alone where the button registers one.
  auto powtorz = [&](const std::string& znacznik) {
    if (!bezPowtTel) post.DodajPowtTel(zdanie, znacznik.empty() ? "" : znacznik + male);
  };
  auto powtorzLubNumer = [&](const std::string& znacznik) {
    if (!bezPowtTel) post.DodajPowtTel(zdanie, znacznik + male);
    else if (TekstJestCalkowita(p.Numer)) post.DodajPowtTel(p.Numer, znacznik + male);
  };
  // Departures pass a.Nieparzysty and arrivals its opposite: when it is true, a departing train
  // goes to DodajPociagP and an arriving one to DodajPociagN.
  auto dodaj = [&](bool kierunekP) {
    if (kierunekP) post.DodajPociagP(p.Numer, p.Tor, p.MinutyNaprzod, true);
    else post.DodajPociagN(p.Numer, p.Tor, p.MinutyNaprzod, true);
  };
  switch (p.Kod) {
    case 4: post.TelDPoz(p.Numer); break;
    // A departure with a destination, at a post that does not get arrivals announced, goes through
    // TelOdjazd; otherwise the train is added to the post's list.
    case 6:
      if (!p.Cel.empty() && !a.ZapowiadajPrzyjazdy) post.TelOdjazd();
      else dodaj(a.Nieparzysty);
      powtorzLubNumer("odj");
      break;
    case 7:
      if (a.Zezwolenia) post.TelPrzyjazd(p.Numer, true);
      else dodaj(!a.Nieparzysty);
      powtorzLubNumer("prz");
      break;
    case 8: post.TelZatrzymac(p.Numer); break;
    case 9:
      post.TelZatrzymany(p.Numer);
      powtorz("");
      // A stopped train makes its announced departure or arrival void, so those repeat-backs are
      // withdrawn by the tags cases 6 and 7 gave them.
      post.UsunPowtTel("odj" + male);
      post.UsunPowtTel("prz" + male);
      break;
    case 12:
    case 13:
      if (t.Kierunek) post.TelTZP(p.Tor, p.Kod == 12, p.MinutyNaprzod);
      else post.TelSKP(p.Tor, p.Kod == 12, p.MinutyNaprzod);
      powtorz("");
      break;
    case 18:
      if (!p.Tor.empty()) {
        post.TelZMK(p.Tor, true, p.MinutyNaprzod);
        powtorz("");
      } else {
        // "manewr3" closes the crossing for 3 runs; no usable count, or one below 1, means a plain
        // closing.
        const int32_t n = LiczbaManewrow(a, p.Numer);
        if (n < 1) post.ZamknijPrzejazd();
        else post.ZamknijPrzejazdManewr(a.Przejazdy, n);
      }
      break;
    case 19:
      if (!p.Tor.empty()) {
        post.TelZMK(p.Tor, false, p.MinutyNaprzod);
        powtorz("");
      } else {
        post.OtworzPrzejazd();
      }
      break;
    default: break;
  }
}

}  // namespace lumo
