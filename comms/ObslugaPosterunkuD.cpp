/*
 * Connects a TPostD's events to the station: requests to drive or check the crossing go to the
 * engine, and a passed train goes on to the line blocks and the log. Speech takes one path, in
 * which a TWypowiedzD is filled and handed to the host through PrzedstawSieD. No state is kept
 * here between events, so each answer is read afresh from the engine, the post or the host.
 */
#include "comms/ObslugaPosterunkuD.h"

#include "engine/TSRK.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

// The keeper's crossing in the engine: the barriers whose faults he reports, and the road signals
// whose lamp faults count.
constexpr int32_t RogatkiPosterunku[] = {2, 3, 4, 5};
constexpr int32_t SygnalizatoryPosterunku[] = {4, 5};

}  // namespace

// The lambdas capture this object, so it must outlive the post's use of them.
void TObslugaPosterunkuD::Podlacz(TPostD& p) {
  p.OnLog = [this](TPostD*, const std::string& msg) { stacja_.DodajLog(SkrotPosterunkuD, msg); };
  p.OnTelZglos = [this](TPostD* s) { TelZglos(*s); };
  p.OnTelZrozum = [this](TPostD* s) { TelZrozum(*s); };
  p.OnTelKoniec = [this](TPostD*) { TelKoniec(); };
  p.OnTelJakiNr = [this](TPostD*) { Mow("jakinr", false, true); };
  p.OnTelJakiTor = [this](TPostD*) { Mow("jakitor", false, true); };
  p.OnTelPrzejechalP = [this](TPostD* s, const std::string& numer, const std::string& pmtor) {
    TelPrzejechalP(*s, numer, pmtor);
  };
  p.OnBLSKPN = [this](TPostD*, const std::string& numer, const std::string& pmtor) { BLSKPN(numer, pmtor); };
  p.OnSterRg = [this](TPostD*, int32_t n, bool zmk) { SterRg(n, zmk); };
  p.OnSterSD = [this](TPostD*, int32_t n, bool zmk) { SterSD(n, zmk); };
  p.OnSprUtw = [this](TPostD*, int32_t) { return SprUtw(); };
  p.OnSprAwrRgSD = [this](TPostD*, int32_t) { return SprAwrRgSD(); };
  p.OnTelAwrRgSD = [this](TPostD*, int32_t) { Mow("awrrgsd", false, true); };
}

// ---- The crossing in the engine ------------------------------------------------------------

void TObslugaPosterunkuD::SterRg(int32_t n, bool zmk) {
  if (zmk) srk_.SterujRgWl(n);
  else srk_.SterujRgWyl(n);
}

// zmk is passed twice, so the engine's second and third arguments always change together.
void TObslugaPosterunkuD::SterSD(int32_t n, bool zmk) { srk_.SterujSD(n, zmk, zmk, true); }

// Stops at the first fault found. With only UsterkaSDB(5) true, all four barriers and signal 4 are
// passed before it returns true.
bool TObslugaPosterunkuD::SprAwrRgSD() const {
  for (int32_t k : RogatkiPosterunku)
    if (srk_.AwariaRg(k)) return true;
  for (int32_t k : SygnalizatoryPosterunku)
    if (srk_.UsterkaSDA(k) || srk_.UsterkaSDB(k)) return true;
  return false;
}

bool TObslugaPosterunkuD::SprUtw() const { return stacja_.FlagaUtwSKP(); }

bool TObslugaPosterunkuD::KoniecPociagu(const std::string& numer) const {
  return srk_.SygnalKoncaPociagu(srk_.ZnajdzSklad(numer));
}

void TObslugaPosterunkuD::BLSKPN(const std::string& numer, const std::string& pmtor) {
  // The line block takes the keeper's end-of-train report only for a train showing its signal.
  if (!KoniecPociagu(numer)) return;
  // Tracks are compared as text: "1" works BLC1L_, "2" works EAP2L_, and any other value does
  // nothing and logs nothing.
  if (pmtor == "1") {
    BLC1L_.BLSKP1();
    stacja_.DodajLog(SkrotPosterunkuD, "blc1lskp");
  } else if (pmtor == "2") {
    EAP2L_.BLSKP1();
    stacja_.DodajLog(SkrotPosterunkuD, "blc2lskp");
  }
}

// ---- What the keeper says ------------------------------------------------------------------

void TObslugaPosterunkuD::Mow(const char* kod, bool f1, bool f2, const std::string& numer) {
  // Fields not set here keep their defaults, so F3 and Otwiera stay false; TelZglos, which needs
  // both, fills its own record.
  TWypowiedzD w;
  w.Kod = kod;
  w.Numer = numer;
  w.F1 = f1;
  w.F2 = f2;
  stacja_.PrzedstawSieD(w);
}

void TObslugaPosterunkuD::TelZglos(TPostD& post) {
  TWypowiedzD w;
  w.Kod = "sluch";
  w.Nazwa = NazwaPosterunkuD;
  w.Nazwisko = post.NazwiskoDyzurnego();
  w.F3 = true;
  w.Otwiera = true;
  stacja_.PrzedstawSieD(w);
}

void TObslugaPosterunkuD::TelZrozum(TPostD& post) {
  TWypowiedzD w;
  w.Powtorzenie = true;
  w.TekstPowtorzenia = post.TekstPowtTel();
  stacja_.PrzedstawSieD(w);
  // Cleared last, because the text has to be read and handed over first.
  post.CzyscPowtTel();
}

void TObslugaPosterunkuD::TelKoniec() {
  if (!stacja_.BezTelKoniec()) Mow("koniec", false, false);
}

// A train without the signal gives "przyjbskp" whatever pmtor holds. One with it gives "przyjzskp"
// if ZnajdzTorTZP accepts pmtor, otherwise nothing is said.
void TObslugaPosterunkuD::TelPrzejechalP(TPostD& post, const std::string& numer, const std::string& pmtor) {
  // A train showing its end-of-train signal is reported only where the keeper announces trains by
  // telephone; one without the signal always.
  if (!KoniecPociagu(numer)) Mow("przyjbskp", true, true, numer);
  else if (post.ZnajdzTorTZP(pmtor)) Mow("przyjzskp", true, true, numer);
}

}  // namespace lumo
