#pragma once
// The communications' share of the state file: the sections "numery rozkazów", "łączność",
// "archiwum rozkazów" and "formularze łączności". Each section is written straight from the live
// objects; reading one parses it into a staged copy kept here and checks it whole (counts against
// the bytes left, indices against their tables, flags, the short strings' and records' unused
// bytes), so the live objects never see a half-read or damaged file. Zatwierdz puts every staged
// section in place once the whole file has been read.
//
// A section is refused by an exception (TBladStrumienia: the file ends early, a count or a length
// runs past the end) or by false (a value the program never writes; Blad() says which).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Komunikaty.h"
#include "platform/PamiecWierszy.h"
#include "platform/Strumien.h"

namespace lumo {

class TTelefon;
class TSkrzynkaTel;
class TRadio;
class TRozkazyPisemne;

// The live objects whose state the sections hold. The order numbers and the message queue belong
// to the host.
struct TObiektyLacznosci {
  TTelefon& Telefon;
  TSkrzynkaTel& SkrzynkaTel;
  TRadio& Radio;
  TRozkazyPisemne& RozkazyPisemne;
  // O, blank O, S, blank S, N, blank N (as TRozkazyPisemne keeps them).
  std::array<int32_t, 6>& NumeryRozkazow;
  std::vector<TKomunikat>& Komunikaty;
};

// The engine's signal tables the radio call points index: light signals and arm or disc signals.
struct TZakresySygnalow {
  size_t Swietlne = 0;
  size_t Ksztaltowe = 0;
};

class TStanLacznosci {
 public:
  TStanLacznosci();
  ~TStanLacznosci();
  TStanLacznosci(const TStanLacznosci&) = delete;
  TStanLacznosci& operator=(const TStanLacznosci&) = delete;

  // Section "numery rozkazów": six Int32, the order numbers O, S, N, then the blank numbers
  // O, S, N.
  void ZapiszNumery(TZapisStrumienia& s, const TObiektyLacznosci& o) const;
  bool WczytajNumery(TOdczytStrumienia& s);

  // Section "łączność": the radio's counters, the twenty telephone lines with their queues, the
  // telephone's own state, the kilometre runs, the call points, the radio's four lists and the
  // message queue. The call points' signals are checked against `sygnaly`.
  void ZapiszLacznosc(TZapisStrumienia& s, const TObiektyLacznosci& o) const;
  bool WczytajLacznosc(TOdczytStrumienia& s, const TZakresySygnalow& sygnaly);

  // Section "archiwum rozkazów": the archived orders O, S and N, then the archive's counter.
  void ZapiszArchiwum(TZapisStrumienia& s, const TObiektyLacznosci& o) const;
  bool WczytajArchiwum(TOdczytStrumienia& s);

  // Section "formularze łączności": the phone box's number, time, reason and track, the radio
  // number field, and the telephone and radio logs as plain text (lines joined by CR LF). A log
  // read back is plain: its lines lose their bold, grey and red.
  void ZapiszFormularze(TZapisStrumienia& s, const TObiektyLacznosci& o) const;
  bool WczytajFormularze(TOdczytStrumienia& s);

  // Puts every staged section in place (the line names, the field focus and everything the
  // sections do not hold stay) and drops the staged copies. Cannot fail; raises no events.
  void Zatwierdz(TObiektyLacznosci& o);
  // Drops the staged copies.
  void Porzuc();

  // Why the last read answered false.
  const std::string& Blad() const { return blad_; }

 private:
  struct TWczytane;
  std::unique_ptr<TWczytane> w_;
  std::string blad_;
  // The two logs' bytes as the last save wrote them (written from a const save), and the marks
  // that save left in the logs.
  mutable TPamiecWierszy pamiecRozmow_, pamiecRadia_;
  mutable uint64_t znakRozmow_ = 0, znakRadia_ = 0;
};

}  // namespace lumo
