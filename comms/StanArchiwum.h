#pragma once
// The archive of written orders in the state file: the orders O, S and N as lists of records, then
// the archive's counter. A record is written row by row (the four texts and two boxes of each
// restriction row), then the blank's own fields, then the numbers and names; the bytes of
// an order S put its combo item before its seven boxes, and those of an order N go combo of the
// post, combo of the condition, combo of the receipt, entry, SBL.
#include <cstdint>
#include <vector>

#include "comms/FormularzeRozkazow.h"
#include "platform/Strumien.h"

namespace lumo {

struct TArchiwumRozkazow {
  std::vector<TArchRozO> O;
  std::vector<TArchRozS> S;
  std::vector<TArchRozN> N;
  int32_t Licznik = 0;
};

void ZapiszArchiwumRozkazow(TZapisStrumienia& s, const std::vector<TArchRozO>& o, const std::vector<TArchRozS>& rs,
                            const std::vector<TArchRozN>& rn, int32_t licznik);
// Refuses (TOdmowaStanu) an item index outside its combo box and a numbering the archive never
// has: the counter is the number of records, and each record carries its own place 0 .. counter - 1.
TArchiwumRozkazow CzytajArchiwumRozkazow(TOdczytStrumienia& s);

}  // namespace lumo
