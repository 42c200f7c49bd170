// The phone box's fields as a user types them: the first four lines of the input are the number,
// time, reason and track fields, the fifth the reply buttons pressed (one byte a button, taken
// modulo twenty). Whatever they hold, every press leaves the line's queue whole, writes at most
// one sentence a press, keeps the post's repeat list bounded, and the post's step runs after it.
#include <cstdint>
#include <string>
#include <vector>

#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "fuzz/Sprawdz.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"
#include "tests/comms/CichaStacjaTelefonu.h"

using namespace lumo;

namespace {

class TStacja : public testy::TCichaStacjaTelefonu {
 public:
  void Dzwon(int) override { post.Dzwon(); }
  TPostR* PostLinii(int linia) override { return linia == 6 ? &post : nullptr; }
  TPostR post;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  UstalLosowanie(1);
  std::vector<std::string> pola(5);
  size_t k = 0;
  for (size_t i = 0; i < rozmiar && k < pola.size(); ++i) {
    const char c = static_cast<char>(dane[i]);
    if (c == '\n' && k + 1 < pola.size())
      ++k;
    else
      pola[k] += c;
  }
  TStacja st;
  UstawPosterunek(st.post, PosterunkiStacji[3]);  // Testowo Zachodnie
  TTelefon tel(st);
  TSkrzynkaTel box(tel, st);
  box.OnJazdaDo = [&](const std::string&) { return pola[2]; };
  tel.KolejkujTel(6, "TZ", "Testowo Zachodnie.", "", "", false, true, false);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 6);
  box.PrzyciskTel(0);
  LUMO_SPRAWDZ(tel.LinieTel[6].Rozmowa);
  double czas = KodujCzas(10, 0, 0);
  for (unsigned char b : pola[4]) {
    tel.Edit1.Tekst = pola[0];
    box.Edit2 = pola[1];
    box.Edit3 = pola[2];
    box.Edit4 = pola[3];
    const size_t przed = tel.Rozmowy.size();
    box.PrzyciskTel(b % 20);
    LUMO_SPRAWDZ(tel.Rozmowy.size() <= przed + 1);
    LUMO_SPRAWDZ(box.Edit4.empty() || box.Edit4 == pola[3]);
    LUMO_SPRAWDZ(st.post.FPowtTel.size() <= 4 * pola[4].size() + 4);
    czas += 10.0 / 86400.0;
    st.post.Krok(czas);
    tel.Krok(10000);
    const TLiniaTel& l = tel.LinieTel[6];
    LUMO_SPRAWDZ(l.Mowca.size() == l.Tekst.size() && l.Numer.size() == l.Tekst.size() &&
                 l.TekstPowt.size() == l.Tekst.size() && l.DoPowt.size() == l.Tekst.size() &&
                 l.Wzywa.size() == l.Tekst.size());
  }
  return 0;
}
