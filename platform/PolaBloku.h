#pragma once
// One description of a state record's fields drives its save, its load and its least size, so the
// three can never disagree. A field list is a template over a direction K and the record R, naming
// each field once in file order:
//
//   template <class K, class R>
//   void PolaOsi(K& k, R& os) {
//     k(os.Element);                 // a number, its width from its type
//     k.Zera(2);                     // padding, zero bytes
//     k.W(os.Rodzaj, 0, 3);          // a number within bounds
//     k.Krotki(65, os.Nazwa);        // a short string field of 65 bytes
//     Lista(k, os.Punkty, PolaPunktu);  // a count and that many records
//   }
//
// TZapisBloku writes the fields (R const). TOdczytBloku reads them strictly and refuses, in the
// program's words and naming its block, whatever no writer gives: a flag other than 0 or 1,
// non-zero padding or bytes after a short text, a text that code page 1250 would not write back as
// it stands, a number beyond its bounds. So a block it accepts saves again byte for byte.
// TMiaraBloku reads nothing: it walks a default record with every number zero and every list at
// its least count, and gives the bytes that takes, which is what a list's count is checked
// against before the list is allocated. A field list must therefore name the same fields
// whatever the record holds, but for its lists' lengths and what its numbers decide.
//
// A writer on a stream given an IMapaPol tells it each field as it writes it: where it lies, what
// it is and the bounds its reader holds it to, and where a list's records begin and end. The
// trials that change saved files field by field, within what the readers accept, learn the file
// from it; the program never gives a stream one.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/PamiecTekstow.h"
#include "platform/PamiecWierszy.h"
#include "platform/Strumien.h"

namespace lumo {

template <class T>
concept PoleLiczbowe = std::is_arithmetic_v<T>;

// What a block's writer tells of the fields it writes (see above).
class IMapaPol {
 public:
  enum class TRodzaj : uint8_t {
    Liczba,   // a number: any value of its type, or Min..Max when Ograniczona
    Flaga,    // a Boolean, 0 or 1
    Stala,    // a number shared with the layout: only the same is read
    Tekst,    // a String: an Int32 length and the bytes
    Krotki,   // a short string field of Rozmiar bytes
    Zera,     // padding
    Licznik,  // a list's count
    Wiersze,  // texts written through the bytes kept from the last save
  };
  struct TPole {
    size_t Od = 0, Rozmiar = 0;  // in the stream
    TRodzaj Rodzaj = TRodzaj::Liczba;
    bool Calkowita = true, ZeZnakiem = false;
    bool Ograniczona = false;
    double Min = 0, Max = 0;
    const void* Adres = nullptr;  // the field written, where the writer names one
  };
  virtual void Pole(const TPole& p) = 0;
  // A list by Lista: it begins (its count is the next field), each of its records begins, it ends.
  virtual void PoczatekListy() = 0;
  virtual void Rekord() = 0;
  virtual void KoniecListy() = 0;

 protected:
  ~IMapaPol() = default;
};

class TZapisBloku {
 public:
  static constexpr bool Odczyt = false;
  explicit TZapisBloku(TZapisStrumienia& s) : s_(s), mapa_(s.Mapa()) {}

  template <PoleLiczbowe T>
  void operator()(const T& v) {
    if (mapa_) [[unlikely]]
      Opisz<T>(&v, std::is_same_v<T, bool> ? IMapaPol::TRodzaj::Flaga : IMapaPol::TRodzaj::Liczba);
    Pisz(v);
  }
  template <PoleLiczbowe T>
  void W(const T& v, std::type_identity_t<T> od, std::type_identity_t<T> doWl) {
    if (mapa_) [[unlikely]]
      Opisz<T>(&v, IMapaPol::TRodzaj::Liczba, true, static_cast<double>(od), static_cast<double>(doWl));
    Pisz(v);
  }
  // A number the record shares with the layout it was written for: the reader takes it only when
  // it finds the same.
  template <PoleLiczbowe T>
  void Stala(const T& v, const char*) {
    if (mapa_) [[unlikely]] Opisz<T>(&v, IMapaPol::TRodzaj::Stala);
    Pisz(v);
  }
  void Tekst(const std::string& v) {
    const size_t od = s_.Rozmiar();
    s_.String(v);
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Tekst, &v);
  }
  // A log of n lines, as one String of the lines joined (or a String a line, as `pamiec` is laid
  // out), through the bytes `pamiec` kept from the last save: only the lines changed or added since
  // are encoded. wiersz(i, dopisz) hands line i to dopisz in its pieces, each a whole UTF-8 text.
  // The first `pewne` lines are known to be unchanged since the last save.
  template <class F>
  void Wiersze(TPamiecWierszy& pamiec, size_t n, F&& wiersz, size_t pewne = 0) {
    const size_t od = s_.Rozmiar();
    pamiec.Zapisz(s_, n, wiersz, pewne);
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Wiersze, nullptr);
  }
  // A record's texts r.*pola[0], r.*pola[1], .. through the bytes `pamiec` kept of them.
  template <class R, size_t N>
  void Teksty(TPamiecTekstow& pamiec, const R& r, const std::array<std::string R::*, N>& pola) {
    const size_t od = s_.Rozmiar();
    pamiec.Zapisz(s_, r, pola);
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Wiersze, &r);
  }
  void Krotki(int rozmiar, const std::string& v) {
    const size_t od = s_.Rozmiar();
    s_.ShortString(v, rozmiar);
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Krotki, &v);
  }
  void Zera(size_t n) {
    const size_t od = s_.Rozmiar();
    s_.Zera(n);
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Zera, nullptr);
  }
  size_t Licznik(size_t n, size_t, size_t) {
    const size_t od = s_.Rozmiar();
    s_.Integer(static_cast<int32_t>(n));
    if (mapa_) [[unlikely]] Opisz(od, IMapaPol::TRodzaj::Licznik, nullptr);
    return n;
  }
  // A condition on what was read; nothing to check on the way out.
  void Sprawdz(bool) {}
  void PoczatekListy() {
    if (mapa_) [[unlikely]] mapa_->PoczatekListy();
  }
  void Rekord() {
    if (mapa_) [[unlikely]] mapa_->Rekord();
  }
  void KoniecListy() {
    if (mapa_) [[unlikely]] mapa_->KoniecListy();
  }

 private:
  template <class T>
  void Pisz(const T& v) {
    if constexpr (std::is_same_v<T, bool>) s_.Boolean(v);
    else s_.Surowe(&v, sizeof v);
  }
  // The map is asked for from outside the program alone: its calls stay out of the writer's way.
  template <class T>
  void Opisz(const T* v, IMapaPol::TRodzaj rodzaj, bool ograniczona = false, double od = 0, double doWl = 0) {
    Opisz(v, s_.Rozmiar(), std::is_same_v<T, bool> ? 1 : sizeof(T), rodzaj, std::is_integral_v<T>, std::is_signed_v<T>,
          ograniczona, od, doWl);
  }
  // A field already written from `od` on.
  void Opisz(size_t od, IMapaPol::TRodzaj rodzaj, const void* adres) {
    Opisz(adres, od, s_.Rozmiar() - od, rodzaj, false, false, false, 0, 0);
  }
  [[gnu::cold, gnu::noinline]] void Opisz(const void* adres, size_t od, size_t rozmiar, IMapaPol::TRodzaj rodzaj,
                                          bool calkowita, bool zeZnakiem, bool ograniczona, double min, double max);

  TZapisStrumienia& s_;
  IMapaPol* mapa_;
};

class TOdczytBloku {
 public:
  static constexpr bool Odczyt = true;
  // How a reader refuses a value: by default TBladStrumienia with the text; a block whose owner
  // tells a damaged value apart from a damaged stream throws its own exception here.
  using TOdmowa = void (*)(const std::string& tekst);

  // `blok` names the block in the refusals ("silnika": "… w bloku silnika."). `granica` bounds the
  // magnitude of every Single and Double read (and refuses what is not a number); 0 reads them as
  // they come.
  TOdczytBloku(TOdczytStrumienia& s, const char* blok, double granica = 0.0, TOdmowa odmowa = nullptr)
      : s_(s), blok_(blok), granica_(granica), odmowa_(odmowa) {}

  template <PoleLiczbowe T>
  void operator()(T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      const uint8_t b = s_.Byte();
      if (b > 1) Odmowa("Nieprawidłowa wartość logiczna");
      v = b != 0;
    } else {
      s_.Surowe(&v, sizeof v);
      if constexpr (std::is_floating_point_v<T>)
        if (granica_ > 0.0 && !(std::fabs(v) <= granica_)) Odmowa("Liczba spoza zakresu");
    }
  }
  template <PoleLiczbowe T>
  void W(T& v, std::type_identity_t<T> od, std::type_identity_t<T> doWl) {
    (*this)(v);
    if (!(od <= v && v <= doWl)) Odmowa("Liczba spoza zakresu");
  }
  template <PoleLiczbowe T>
  void Stala(const T& v, const char* odmowa) {
    T w;
    s_.Surowe(&w, sizeof w);
    if (w != v) Zglos(odmowa);
  }
  void Tekst(std::string& v) { Przekoduj(s_.StringWidok(), v); }
  void Krotki(int rozmiar, std::string& v);
  void Zera(size_t n);
  // A list's count, refused when that many of its least record would run past the bytes left.
  size_t Licznik(size_t, size_t najmniejszyRekord, size_t) {
    return static_cast<size_t>(s_.Licznik(najmniejszyRekord));
  }
  void Sprawdz(bool dobrze) {
    if (!dobrze) Odmowa("Liczba spoza zakresu");
  }
  void PoczatekListy() {}
  void Rekord() {}
  void KoniecListy() {}

 private:
  [[noreturn]] void Odmowa(std::string_view co) const;
  [[noreturn]] void Zglos(const std::string& tekst) const;
  void Przekoduj(std::string_view cp1250, std::string& v) const;

  TOdczytStrumienia& s_;
  const char* blok_;
  double granica_;
  TOdmowa odmowa_;
};

class TMiaraBloku {
 public:
  static constexpr bool Odczyt = true;

  // Every number reads as zero (a flag as false), so a field that decides what follows takes the
  // shorter way.
  template <PoleLiczbowe T>
  void operator()(T& v) {
    v = T{};
    n_ += sizeof(T);
  }
  template <PoleLiczbowe T>
  void W(T& v, std::type_identity_t<T>, std::type_identity_t<T>) { (*this)(v); }
  template <PoleLiczbowe T>
  void Stala(const T&, const char*) { n_ += sizeof(T); }
  void Tekst(std::string&) { n_ += 4; }
  void Krotki(int rozmiar, std::string&) { n_ += static_cast<size_t>(rozmiar); }
  void Zera(size_t n) { n_ += n; }
  size_t Licznik(size_t, size_t, size_t najmniej) {
    n_ += 4;
    return najmniej;
  }
  void Sprawdz(bool) {}
  void PoczatekListy() {}
  void Rekord() {}
  void KoniecListy() {}

  size_t Rozmiar() const { return n_; }

 private:
  size_t n_ = 0;
};

// The bytes of the least record of type T under the field list `pola` (called as pola(k, r)).
template <class T, class F>
size_t NajmniejszyRekord(const F& pola) {
  static const size_t n = [&] {
    TMiaraBloku m;
    T r{};
    pola(m, r);
    return m.Rozmiar();
  }();
  return n;
}

// The same for an entry of lists kept side by side in one record (a train's vehicles across its
// lists of names, axles and kinds): `jeden(r)` gives each list of a default R one entry, and
// pola(k, r, 0) names that entry's fields.
template <class R, class J, class F>
size_t NajmniejszyWpis(const J& jeden, const F& pola) {
  static const size_t n = [&] {
    TMiaraBloku m;
    R r{};
    jeden(r);
    pola(m, r, size_t{0});
    return m.Rozmiar();
  }();
  return n;
}

// A list: its count as an Integer, then each record by `pola`. Reading, the count is checked
// against the bytes left before the list is sized to it. `najmniej` is the least count the list
// ever has, for the least size of the record that holds it.
template <class K, class V, class F>
void Lista(K& k, V& v, const F& pola, size_t najmniej = 0) {
  using T = typename std::remove_const_t<V>::value_type;
  k.PoczatekListy();
  const size_t n = k.Licznik(v.size(), NajmniejszyRekord<T>(pola), najmniej);
  if constexpr (K::Odczyt) v.assign(n, T{});
  for (auto& r : v) {
    k.Rekord();
    pola(k, r);
  }
  k.KoniecListy();
}

}  // namespace lumo
