#pragma once
// Keyboard mnemonics (Alt+letter) for a menu bar and every menu under it, the captions kept as
// they are: each entry that has none gets the first letter of its caption that no other entry of
// the same menu uses yet, a plain Latin letter (Polish letters are awkward to type with Alt);
// entries whose letters are all taken go without. Mnemonics already given stay.
class QMenuBar;

namespace lumo {

void NadajMnemoniki(QMenuBar* pasek);

}  // namespace lumo
