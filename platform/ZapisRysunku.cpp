/*
 * Packs drawing calls into one byte buffer, as a command byte followed by its arguments, and
 * unpacks that buffer again onto another canvas. The recording methods and Odtworz share a layout
 * that the data itself does not describe, so a change to what one writes must be matched in the
 * case that reads it. Measuring text adds nothing to the buffer: it answers from a cache and asks
 * the metrics canvas only on a miss. Zacznij comes before each new drawing, since it empties the
 * buffer and restores the starting state.
 */
#include "platform/ZapisRysunku.h"

#include <cstring>

namespace lumo {

namespace {

// Reads the recording back in the order it was written.
class TCzytnik {
 public:
  explicit TCzytnik(const std::vector<uint8_t>& d) : d_(d) {}
  // Asked only between commands; within one, the reads go by the layout alone, so each case in
  // Odtworz must take exactly the bytes its recorder wrote.
  bool Koniec() const { return i_ >= d_.size(); }
  uint8_t Bajt() { return d_[i_++]; }
  int32_t Liczba() {
    int32_t v;
    // Numbers follow single command and style bytes with no padding, so they may lie at unaligned
    // offsets; memcpy reads them in the machine's own byte order, as Dodaj wrote them.
    std::memcpy(&v, d_.data() + i_, sizeof v);
    i_ += sizeof v;
    return v;
  }
  std::string Tekst() {
    const size_t n = size_t(Liczba());
    std::string s(reinterpret_cast<const char*>(d_.data() + i_), n);
    i_ += n;
    return s;
  }
  const std::vector<TPunkt>& Punkty() {
    // One buffer serves every point list of a replay, so the returned reference holds its points
    // only until the next call.
    punkty_.resize(size_t(Liczba()));
    for (TPunkt& p : punkty_) {
      p.x = Liczba();
      p.y = Liczba();
    }
    return punkty_;
  }

 private:
  const std::vector<uint8_t>& d_;
  size_t i_ = 0;
  std::vector<TPunkt> punkty_;
};

}  // namespace

void TZapisRysunku::Zacznij(int w, int h, ICanvas* metryka) {
  w_ = w;
  h_ = h;
  metryka_ = metryka;
  dane_.clear();
  // Every recording starts from a canvas's initial state, as a fresh canvas does.
  pioro_ = {};
  pedzel_ = {};
  czcionka_ = {};
  tloPrzezroczyste_ = false;
  poz_ = {};
  biezace_ = nullptr;
  // The metrics canvas may be another one now, so it must be given the font again. The measures in
  // metryki_ are kept from one recording to the next.
  czcionkaMetrykiUstawiona_ = false;
}

void TZapisRysunku::Dodaj(int32_t v) {
  uint8_t bajty[sizeof v];
  std::memcpy(bajty, &v, sizeof v);
  dane_.insert(dane_.end(), bajty, bajty + sizeof v);
}

void TZapisRysunku::Dodaj(const std::string& s) {
  Dodaj(int32_t(s.size()));
  dane_.insert(dane_.end(), s.begin(), s.end());
}

void TZapisRysunku::Dodaj(const std::vector<TPunkt>& punkty) {
  Dodaj(int32_t(punkty.size()));
  for (const TPunkt& p : punkty) {
    Dodaj(int32_t(p.x));
    Dodaj(int32_t(p.y));
  }
}

void TZapisRysunku::Cztery(TRozkaz r, int a, int b, int c, int d) {
  // The commonest call (every line of the plan), appended in one piece.
  const int32_t v[4] = {a, b, c, d};
  // One command byte and four 4-byte numbers make 17 bytes, with no gap after the first.
  uint8_t bajty[1 + sizeof v];
  bajty[0] = uint8_t(r);
  std::memcpy(bajty + 1, v, sizeof v);
  dane_.insert(dane_.end(), bajty, bajty + sizeof bajty);
}

void TZapisRysunku::UstawPioro(const TPioro& p) {
  pioro_ = p;
  // Recorded even when the pen is unchanged; recordings are compared byte by byte, so one extra
  // call makes two of them unequal.
  Dodaj(TRozkaz::Pioro);
  Dodaj(p.kolor);
  Dodaj(int32_t(p.szerokosc));
  dane_.push_back(uint8_t(p.styl));
}

void TZapisRysunku::UstawPedzel(const TPedzel& b) {
  pedzel_ = b;
  Dodaj(TRozkaz::Pedzel);
  Dodaj(b.kolor);
  dane_.push_back(b.pelny);
}

void TZapisRysunku::UstawCzcionke(const TCzcionka& f) {
  czcionka_ = f;
  biezace_ = nullptr;
  czcionkaMetrykiUstawiona_ = false;
  Dodaj(TRozkaz::Czcionka);
  Dodaj(f.nazwa);
  Dodaj(int32_t(f.rozmiar));
  // Four flags in one byte: bold and underlined give 1 | 4 = 5, which Odtworz takes apart with the
  // same bits.
  dane_.push_back(uint8_t(f.pogrubiona | f.kursywa << 1 | f.podkreslona << 2 | f.przekreslona << 3));
  Dodaj(f.kolor);
}

void TZapisRysunku::UstawTloTekstu(bool przezroczyste) {
  tloPrzezroczyste_ = przezroczyste;
  Dodaj(TRozkaz::TloTekstu);
  dane_.push_back(przezroczyste);
}

void TZapisRysunku::Linia(int x1, int y1, int x2, int y2) { Cztery(TRozkaz::Linia, x1, y1, x2, y2); }
void TZapisRysunku::Elipsa(int x1, int y1, int x2, int y2) { Cztery(TRozkaz::Elipsa, x1, y1, x2, y2); }
void TZapisRysunku::Prostokat(int x1, int y1, int x2, int y2) {
  Cztery(TRozkaz::Prostokat, x1, y1, x2, y2);
}
void TZapisRysunku::WypelnijProstokat(int x1, int y1, int x2, int y2) {
  Cztery(TRozkaz::WypelnijProstokat, x1, y1, x2, y2);
}

void TZapisRysunku::Lamana(const std::vector<TPunkt>& punkty) {
  Dodaj(TRozkaz::Lamana);
  Dodaj(punkty);
}

void TZapisRysunku::Wielokat(const std::vector<TPunkt>& punkty) {
  Dodaj(TRozkaz::Wielokat);
  Dodaj(punkty);
}

void TZapisRysunku::Piksel(int x, int y, TKolor c) {
  Dodaj(TRozkaz::Piksel);
  Dodaj(int32_t(x));
  Dodaj(int32_t(y));
  Dodaj(c);
}

void TZapisRysunku::Tekst(int x, int y, const std::string& tekst) {
  Dodaj(TRozkaz::Tekst);
  Dodaj(int32_t(x));
  Dodaj(int32_t(y));
  Dodaj(tekst);
}

TZapisRysunku::TMetryka& TZapisRysunku::Metryka(const std::string& tekst) {
  if (!biezace_) {
    klucz_.clear();
    klucz_ += czcionka_.nazwa;
    // The zero byte parts the name from the size: without it "A1" at size 2 and "A" at size 12
    // would share a key. The style is one last character, from '0' to '?', so it cannot run into
    // the size's digits. The colour is left out, so fonts that differ only in colour share a
    // table.
    klucz_ += '\0';
    klucz_ += std::to_string(czcionka_.rozmiar);
    klucz_ += char('0' + (czcionka_.pogrubiona | czcionka_.kursywa << 1 | czcionka_.podkreslona << 2 |
                          czcionka_.przekreslona << 3));
    // Pointers to an unordered_map's elements stay valid when it grows, so this one holds until
    // the font changes or the cache is cleared.
    biezace_ = &metryki_[klucz_];
  }
  const auto i = biezace_->find(tekst);
  return i != biezace_->end() ? i->second : (*biezace_)[tekst];
}

ICanvas& TZapisRysunku::KanwaMetryki() {
  if (!czcionkaMetrykiUstawiona_) {
    metryka_->UstawCzcionke(czcionka_);
    czcionkaMetrykiUstawiona_ = true;
  }
  return *metryka_;
}

int TZapisRysunku::SzerokoscTekstu(const std::string& tekst) {
  // Without a metrics canvas the answer is 0 and nothing is cached.
  if (!metryka_) return 0;
  TMetryka& m = Metryka(tekst);
  if (m.szerokosc < 0) m.szerokosc = KanwaMetryki().SzerokoscTekstu(tekst);
  return m.szerokosc;
}

int TZapisRysunku::WysokoscTekstu(const std::string& tekst) {
  if (!metryka_) return 0;
  TMetryka& m = Metryka(tekst);
  if (m.wysokosc < 0) m.wysokosc = KanwaMetryki().WysokoscTekstu(tekst);
  return m.wysokosc;
}

void TZapisRysunku::Odtworz(ICanvas& k) const {
  TCzytnik c(dane_);
  while (!c.Koniec()) {
    switch (TRozkaz(c.Bajt())) {
      case TRozkaz::Pioro: {
        TPioro p;
        p.kolor = TKolor(c.Liczba());
        p.szerokosc = c.Liczba();
        p.styl = TStylPiora(c.Bajt());
        k.UstawPioro(p);
        break;
      }
      case TRozkaz::Pedzel: {
        TPedzel b;
        b.kolor = TKolor(c.Liczba());
        b.pelny = c.Bajt() != 0;
        k.UstawPedzel(b);
        break;
      }
      case TRozkaz::Czcionka: {
        TCzcionka f;
        f.nazwa = c.Tekst();
        f.rozmiar = c.Liczba();
        const uint8_t s = c.Bajt();
        f.pogrubiona = s & 1;
        f.kursywa = s & 2;
        f.podkreslona = s & 4;
        f.przekreslona = s & 8;
        f.kolor = TKolor(c.Liczba());
        k.UstawCzcionke(f);
        break;
      }
      case TRozkaz::TloTekstu: k.UstawTloTekstu(c.Bajt() != 0); break;
      case TRozkaz::Linia: {
        // Initializers in one declaration run left to right, while the order of function arguments
        // is unspecified: reading inside the call could mix up the coordinates.
        const int a = c.Liczba(), b = c.Liczba(), d = c.Liczba(), e = c.Liczba();
        k.Linia(a, b, d, e);
        break;
      }
      case TRozkaz::Elipsa: {
        const int a = c.Liczba(), b = c.Liczba(), d = c.Liczba(), e = c.Liczba();
        k.Elipsa(a, b, d, e);
        break;
      }
      case TRozkaz::Prostokat: {
        const int a = c.Liczba(), b = c.Liczba(), d = c.Liczba(), e = c.Liczba();
        k.Prostokat(a, b, d, e);
        break;
      }
      case TRozkaz::WypelnijProstokat: {
        const int a = c.Liczba(), b = c.Liczba(), d = c.Liczba(), e = c.Liczba();
        k.WypelnijProstokat(a, b, d, e);
        break;
      }
      case TRozkaz::Lamana: k.Lamana(c.Punkty()); break;
      case TRozkaz::Wielokat: k.Wielokat(c.Punkty()); break;
      case TRozkaz::Piksel: {
        const int x = c.Liczba(), y = c.Liczba();
        k.Piksel(x, y, TKolor(c.Liczba()));
        break;
      }
      case TRozkaz::Tekst: {
        const int x = c.Liczba(), y = c.Liczba();
        k.Tekst(x, y, c.Tekst());
        break;
      }
    }
  }
}

}  // namespace lumo
